// The lines of a text capture, read in blocks: a line longer than the
// reader holds is cut, so memory does not grow with the input.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "byte_input.h"

namespace vantrel {

struct TextLine {
  long number = 0;        // from 1
  std::string_view text;  // without the line end; valid until the next Next
  bool cut = false;       // longer than the reader holds: text is its start
};

class LineInput {
 public:
  static constexpr std::size_t kLongest = 1 << 20;

  explicit LineInput(ByteInput& input, std::size_t longest = kLongest);

  // The next line, its carriage return and ANSI colour codes ("\x1b[1;32m")
  // dropped; false at the end or after a read error.
  bool Next(TextLine& line);
  const std::optional<std::string>& ReadError() const { return error_; }

 private:
  bool Refill();

  ByteInput& input_;
  std::size_t longest_;
  std::unique_ptr<char[]> block_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
  long number_ = 0;
  std::string line_;
  std::optional<std::string> error_;
};

// Drops ANSI escape sequences (ESC '[' parameters, then a final letter).
void DropColourCodes(std::string& text);

struct TraceFrame;

// Reads a frame's data as a trace shows it into frame.bytes: hex bytes,
// blank-separated or run together, a '!' after a byte marking a parity
// error, "(n)" after the last byte giving its bit count, square brackets
// (around CRC bytes) ignored. With bits, a string of 0 and 1 packed into
// bytes. Appends to what frame already holds; false with a reason when the
// text is no frame.
bool AppendTraceData(std::string_view text, bool bits, TraceFrame& frame, std::string& error);

}  // namespace vantrel
