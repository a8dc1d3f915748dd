// What the process runs share on every system: the temporary files' text,
// a run with its output collected in temporary files, a run with its input
// from a text, and which argument lists a test can hand to a program on
// this system.
#include <fstream>
#include <sstream>
#include <string_view>

#include "support/process.h"

namespace vantrel::testing {
namespace {

// Whether the bytes are well-formed UTF-8: no stray or missing
// continuation bytes, no overlong form, no surrogate, nothing above U+10FFFF.
bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const std::size_t n = byte < 0x80                   ? 1
                          : byte >= 0xC2 && byte < 0xE0 ? 2
                          : byte >= 0xE0 && byte < 0xF0 ? 3
                          : byte >= 0xF0 && byte < 0xF5 ? 4
                                                        : 0;
    if (n == 0 || i + n > text.size()) return false;
    char32_t c = n == 1 ? byte : byte & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      c = (c << 6) | (next & 0x3F);
    }
    if ((n == 3 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))) ||
        (n == 4 && (c < 0x10000 || c > 0x10FFFF))) {
      return false;
    }
    i += n;
  }
  return true;
}

}  // namespace

void TempFile::Write(const std::string& text) const {
  std::ofstream(path_, std::ios::binary) << text;
}

std::string TempFile::Read() const {
  std::ifstream file(path_, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The output files are read once the run has closed them.
ProcessRun RunProcessOnInputPath(const std::string& program, const std::vector<std::string>& args,
                                 const std::string& inputPath) {
  TempFile out, err;
  ProcessRun run;
  run.status = RunWithFiles(program, args, inputPath, out.Path(), err.Path());
  run.out = out.Read();
  run.err = err.Read();
  return run;
}

ProcessRun RunProcess(const std::string& program, const std::vector<std::string>& args,
                      const std::string& input) {
  TempFile in;
  in.Write(input);
  return RunProcessOnInputPath(program, args, in.Path());
}

std::optional<std::string> WhyArgumentsCannotPass(const std::vector<std::string>& args) {
  std::size_t length = 0;
  for (const std::string& arg : args) {
    if (!TakesArgumentBytes() && !IsUtf8(arg)) {
      return "arguments on this system are UTF-16 text: bytes that are not UTF-8 cannot be passed";
    }
    // In 16-bit characters: one per byte that starts a character, two for
    // a four-byte one.
    for (const char c : arg) {
      const auto byte = static_cast<unsigned char>(c);
      length += (byte & 0xC0) != 0x80 ? 1 : 0;
      length += byte >= 0xF0 ? 1 : 0;
    }
    length += 1;
  }
  if (length > LongestArgument()) {
    return "the command line on this system holds at most 32 767 characters";
  }
  return std::nullopt;
}

}  // namespace vantrel::testing
