// A directory of its own for a test's files, removed with everything in it
// when the test ends, and pseudo-random contents for them.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "support/process.h"

namespace vantrel::cli::testing {

// count pseudo-random bytes, the same for the same seed: a file's content.
inline std::string RandomFileBytes(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

class ScratchDir {
 public:
  ScratchDir() { path_ = ::vantrel::testing::MakeTempFolder(); }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  // Writes the bytes to the file `name` in the directory; returns its path.
  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::string path = Path(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  // Joined with "/", which every system takes.
  std::string Path(const std::string& name) const { return path_.string() + "/" + name; }

  // The whole file's bytes.
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path path_;
};

}  // namespace vantrel::cli::testing
