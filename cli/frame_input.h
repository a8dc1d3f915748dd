// Frames as the command line reads them: from an argument, or one per line
// of standard input read in large blocks. Blanks and tabs between the bytes
// of a frame copied from a trace ("31 32 33 A1 4F") are dropped, as the
// window drops them from a paste.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/frames/byte_input.h"
#include "utf8_text.h"

namespace vantrel::cli {

// Where input bytes come from: the engine's byte input, which the trace
// readers read too.
using ByteSource = ByteInput;

// read(2) on a file descriptor; an error's text is strerror's.
class DescriptorSource : public ByteSource {
 public:
  explicit DescriptorSource(int fd) : fd_(fd) {}
  std::ptrdiff_t Read(char* buffer, std::size_t size) override;
  std::string Error() const override;

 private:
  int fd_;
  int errno_ = 0;
};

// An input stream's buffer; a stream that goes bad is a read error.
using StreamSource = StreamInput;

// A line's number from 1: 64 bits on every system (long has 32 on Windows).
using LineNumber = std::int64_t;

// One non-blank line of input, as a frame.
struct FrameLine {
  LineNumber number = 0;  // line number from 1, blank lines counted
  // The line's bytes without blanks, tabs and the line end (one trailing
  // carriage return included); valid until the next call of Next. For a
  // cut line, only its first kKeptBytes bytes.
  std::string_view text;
  bool cut = false;        // longer than the reader holds whole
  std::size_t length = 0;  // for a cut line, its length in 16-bit characters
};

// Reads the lines of a byte source one at a time, in blocks. A line whose
// text has more than `longest` 16-bit characters for certain is not held
// whole: its first bytes are kept and the rest only counted.
class FrameReader {
 public:
  static constexpr std::size_t kKeptBytes = 256;  // at least 64 characters
  // A plain line's text (TakePlain) may be read this many bytes from its
  // start, past its end: the block has that much room after it.
  static constexpr std::size_t kPlainReadable = 128;

  FrameReader(ByteSource& source, std::size_t longest);

  // The next line that holds more than blanks and tabs; false at the end of
  // the input or after a read error. A UTF-8 byte order mark at the very
  // start of the input is dropped.
  bool Next(FrameLine& line);

  // The read error's text, once a read has failed.
  const std::optional<std::string>& ReadError() const { return error_; }

  // The bytes read and not yet taken in the current block (empty before
  // the first block and when it is used up), for a reader that recognises
  // a plain line at their start in the same pass that computes it.
  std::string_view Ahead() const {
    return started_ ? std::string_view(block_.get() + pos_, end_ - pos_) : std::string_view();
  }

  // Takes the next line as plain: its first `length` bytes of Ahead(),
  // which are no blank, tab or carriage return and are followed by the
  // line's '\n', or with crlf by "\r\n".
  void TakePlain(std::size_t length, FrameLine& line, bool crlf = false) {
    line.number = ++number_;
    line.cut = length > hold_;
    line.length = 0;
    line.text = std::string_view(block_.get() + pos_, length);
    pos_ += length + (crlf ? 2 : 1);
  }

 private:
  bool Refill();
  void Put(char byte);
  void PutCounted(char byte);
  bool Finish(std::string_view text, FrameLine& line);
  bool FinishGathered(FrameLine& line);

  ByteSource& source_;
  std::size_t hold_;  // longest text held whole, in bytes
  std::unique_ptr<char[]> block_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool started_ = false;
  bool ended_ = false;  // the source has given the end of its input
  LineNumber number_ = 0;
  std::optional<std::string> error_;

  // A line that runs past the end of a block, or that holds blanks.
  std::string line_;
  bool counting_ = false;  // line_ was cut; the rest is counted only
  std::size_t counted_ = 0;
  Utf8Decoder decoder_;
};

// An argument's text as a frame: blanks and tabs dropped.
std::string DropBlanks(std::string_view text);

}  // namespace vantrel::cli
