/*
 * Cuts a byte stream into lines and turns the text of one line into the bytes of a frame. Blocks
 * are consumed between pos_ and end_, and a line that spans blocks is gathered in line_, which the
 * returned view points into. AppendTraceData keeps its progress in the frame itself, so several
 * calls can build one frame, and its error positions count from 1 within the text of the current
 * call.
 */
#include "line_input.h"

#include <cstring>

#include "engine/entry_characters.h"
#include "trace_frame.h"

namespace vantrel {
namespace {

constexpr std::size_t kBlock = 64 * 1024;

int HexValue(char c) { return kHexByteValues[static_cast<unsigned char>(c)]; }

bool Blank(char c) { return c == ' ' || c == '\t' || c == '[' || c == ']'; }

std::string Shown(char c, std::size_t at) {
  const auto u = static_cast<unsigned char>(c);
  std::string text =
      u >= 0x20 && u < 0x7F ? "'" + std::string(1, c) + "'" : "byte " + std::to_string(u);
  return "character " + text + " at position " + std::to_string(at + 1);
}

}  // namespace

LineInput::LineInput(ByteInput& input, std::size_t longest)
    : input_(input), longest_(longest), block_(std::make_unique<char[]>(kBlock)) {}

// Overwrites the block, so it may run only once pos_ has reached end_. A read of zero or less sets
// ended_ for good: later calls return false without reading again, and a negative one also fills
// error_.
bool LineInput::Refill() {
  if (ended_) return false;
  const std::ptrdiff_t got = input_.Read(block_.get(), kBlock);
  if (got <= 0) {
    ended_ = true;
    if (got < 0) error_ = input_.Error();
    return false;
  }
  pos_ = 0;
  end_ = static_cast<std::size_t>(got);
  return true;
}

bool LineInput::Next(TextLine& line) {
  line_.clear();
  line.cut = false;
  bool any = false;
  for (;;) {
    if (pos_ == end_ && !Refill()) {
      // A last line without a newline is still returned; false means nothing was left to read.
      if (!any) return false;
      break;
    }
    any = true;
    const char* start = block_.get() + pos_;
    const void* nl = std::memchr(start, '\n', end_ - pos_);
    const std::size_t n = nl ? static_cast<const char*>(nl) - start : end_ - pos_;
    // What exceeds longest_ is dropped yet still consumed, so the next call starts at the
    // following line. With longest_ 10 and 8 characters held, a piece of 5 adds 2 and sets cut.
    const std::size_t room = longest_ - line_.size();
    if (n > room) line.cut = true;
    line_.append(start, std::min(n, room));
    pos_ += n;
    if (nl) {
      ++pos_;
      break;
    }
  }
  ++number_;
  if (!line_.empty() && line_.back() == '\r') line_.pop_back();
  if (line_.find('\x1b') != std::string::npos) DropColourCodes(line_);
  line.number = number_;
  line.text = line_;
  return true;
}

void DropColourCodes(std::string& text) {
  std::size_t out = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // An ESC without '[' is kept as ordinary text; an unfinished sequence is dropped up to the
    // end.
    if (text[i] == '\x1b' && i + 1 < text.size() && text[i + 1] == '[') {
      i += 2;
      while (i < text.size() && !(text[i] >= '@' && text[i] <= '~')) ++i;
      continue;
    }
    text[out++] = text[i];
  }
  text.resize(out);
}

bool AppendTraceData(std::string_view text, bool bits, TraceFrame& frame, std::string& error) {
  std::size_t i = 0;
  int bitCount = 0;  // bits packed into the last byte so far, in bit mode
  if (bits) {
    for (; i < text.size(); ++i) {
      const char c = text[i];
      if (Blank(c)) continue;
      if (c != '0' && c != '1') {
        error = Shown(c, i) + " is not a bit (0 or 1)";
        return false;
      }
      if (bitCount == 0 || bitCount == 8) {
        frame.bytes.push_back(0);
        bitCount = 0;
      }
      // Bits fill a byte from the top: "101" gives 0xA0 with lastBits 3.
      if (c == '1') frame.bytes.back() |= static_cast<std::uint8_t>(0x80 >> bitCount);
      ++bitCount;
    }
    frame.lastBits = static_cast<std::uint8_t>(bitCount % 8);
    return true;
  }
  while (i < text.size()) {
    const char c = text[i];
    if (Blank(c)) {
      ++i;
      continue;
    }
    // Since lastBits belongs to the frame, this also refuses bytes that a later call brings after
    // a short one.
    if (frame.lastBits != 0) {
      error = Shown(c, i) + " follows a byte of fewer than 8 bits";
      return false;
    }
    const int high = HexValue(c);
    if (high < 0) {
      error = Shown(c, i) + " is not a hexadecimal digit";
      return false;
    }
    if (i + 1 >= text.size() || HexValue(text[i + 1]) < 0) {
      error = i + 1 >= text.size() || Blank(text[i + 1])
                  ? "odd number of hex digits at position " + std::to_string(i + 1) +
                        ": a frame holds whole bytes"
                  : Shown(text[i + 1], i + 1) + " is not a hexadecimal digit";
      return false;
    }
    frame.bytes.push_back(static_cast<std::uint8_t>(high << 4 | HexValue(text[i + 1])));
    i += 2;
    if (i < text.size() && text[i] == '!') {
      // The index counts from the start of the frame, not of this call's text.
      frame.markedParity.push_back(static_cast<std::uint32_t>(frame.bytes.size() - 1));
      ++i;
    }
    if (i < text.size() && text[i] == '(') {
      const std::size_t close = text.find(')', i);
      const std::string_view count =
          close == std::string_view::npos ? std::string_view{} : text.substr(i + 1, close - i - 1);
      // A missing ')' leaves count empty and fails here too. "(7)" stores 7, while "(8)" stores 0,
      // the value for a whole last byte.
      if (count.size() != 1 || count[0] < '1' || count[0] > '8') {
        error = "bit count at position " + std::to_string(i + 1) + " is not 1 to 8";
        return false;
      }
      frame.lastBits = static_cast<std::uint8_t>((count[0] - '0') % 8);
      i = close + 1;
    }
  }
  return true;
}

}  // namespace vantrel
