// A frame as typed or copied out of another tool, read into its units:
// bytes from hexadecimal digits, or bits from 0 and 1. Blanks and tabs
// are already dropped; a "#" starts a comment that runs to the end.
//
// Byte frames come in two forms. Where the text has a "0x" prefix or one
// of the separators "," ":" "-", each token is one byte of one or two
// hex digits ("0x26 0x01", "26,01", "26:01", "26-01", "{0x1, 0x2}" is
// 01 02; braces around the whole are dropped). Otherwise the digits are
// read in pairs ("2601").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/refusal.h"

namespace vantrel {

struct FrameText {
  std::vector<std::uint8_t> units;  // bytes, or bits (0 or 1)
  // The frame's digits as one text: the text itself in the paired form
  // (without its comment), or each token's byte as two digits in the case
  // typed, so that "0x1,0xAb" shows as "01Ab". Points into the text read
  // or into `spelled`; valid until the next read and while the text is.
  std::string_view digits;
  std::string spelled;
  bool refused = false;
  Refusal refusal;  // why the text is no frame, when refused
};

// Whether the text, blanks dropped, holds only a comment: such a line is
// no frame and is skipped.
bool IsCommentOnly(std::string_view text);

// Reads the text of one frame into frame, whose storage is reused from
// frame to frame. Positions in a refusal count 16-bit characters from 1.
void ReadFrameText(std::string_view text, bool bitEntry, FrameText& frame);

}  // namespace vantrel
