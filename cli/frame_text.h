// A frame as typed: hexadecimal digits of whole bytes, or with bit entry a
// string of 0 and 1, read into its units.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::cli {

struct FrameText {
  std::vector<std::uint8_t> units;  // bytes, or bits (0 or 1)
  std::string error;                // empty when the text is a frame
};

// Reads the text of one frame, blanks and tabs already dropped. A byte
// frame needs an even number of hex digits (either case).
FrameText ReadFrame(std::string_view text, bool bitEntry);

// The same into frame, whose storage is reused from frame to frame.
void ReadFrameInto(std::string_view text, bool bitEntry, FrameText& frame);

// Units as text: uppercase hex digits, or the bits as 0 and 1.
std::string UnitsText(const std::vector<std::uint8_t>& units, bool bitEntry);

// The same, appended to out.
void AppendUnitsText(std::string& out, const std::uint8_t* units, std::size_t count, bool bitEntry);

}  // namespace vantrel::cli
