// Files read as bytes: a path opened for reading, and the CRC and size of
// everything a byte source gives, read in large blocks so that memory
// stays the same whatever the length.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/crc/crc_engine.h"
#include "frame_input.h"

namespace vantrel::cli {

// A file opened for reading by its path, closed with the object. When it
// cannot be opened, Opened() is false and Error() says why (strerror's
// text).
class FileSource : public ByteSource {
 public:
  explicit FileSource(const std::string& path);
  ~FileSource() override;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  bool Opened() const { return fd_ >= 0; }
  std::ptrdiff_t Read(char* buffer, std::size_t size) override;
  std::string Error() const override;

 private:
  int fd_ = -1;
  int errno_ = 0;
};

// The block size of FeedSource and of the commands that copy a file.
inline constexpr std::size_t kFileBlock = 256 * 1024;

// A block of kFileBlock bytes to read into, left unset: a caller that
// reads many files makes one and hands it to each, so that its pages are
// taken from the system once.
class FileBlock {
 public:
  FileBlock() : bytes_(std::make_unique_for_overwrite<char[]>(kFileBlock)) {}
  char* Data() { return bytes_.get(); }

 private:
  std::unique_ptr<char[]> bytes_;
};

// The register after every byte of the source, fed from `reg`, and how
// many bytes there were; error holds the read error's text if one ended it.
struct SourceCrc {
  CrcValue reg = 0;
  std::uint64_t size = 0;
  std::optional<std::string> error;
};
// The source is read into `block`, one block at a time.
SourceCrc FeedSource(const CrcEngine& engine, CrcValue reg, ByteSource& source, FileBlock& block);

}  // namespace vantrel::cli
