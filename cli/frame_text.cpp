/*
 * Turns typed text into units and units back into text, one unit per bit or per pair of hex
 * digits. Characters are checked while they are converted, and the first bad one ends the reading
 * with an error, so the units count as a frame only while the error is empty. Reading into an
 * existing frame replaces both of its fields, which lets a caller keep one frame for many texts.
 */
#include "frame_text.h"

#include <array>

namespace vantrel::cli {
namespace {

// The value of each byte as a hex digit, or -1.
constexpr auto kHexValues = [] {
  std::array<std::int8_t, 256> values{};
  values.fill(-1);
  for (int c = 0; c < 10; ++c) values['0' + c] = static_cast<std::int8_t>(c);
  for (int c = 0; c < 6; ++c) {
    values['a' + c] = values['A' + c] = static_cast<std::int8_t>(10 + c);
  }
  return values;
}();

int HexValue(char c) { return kHexValues[static_cast<unsigned char>(c)]; }

// "character 'G' at position 3 is not a ...": the character shown only
// when it is printable ASCII.
std::string BadCharacter(std::string_view text, std::size_t index, const char* what) {
  const unsigned char c = static_cast<unsigned char>(text[index]);
  std::string shown = c >= 0x20 && c < 0x7F ? "'" + std::string(1, static_cast<char>(c)) + "'"
                                            : "byte " + std::to_string(c);
  return "character " + shown + " at position " + std::to_string(index + 1) + " is not " + what;
}

}  // namespace

FrameText ReadFrame(std::string_view text, bool bitEntry) {
  FrameText frame;
  ReadFrameInto(text, bitEntry, frame);
  return frame;
}

void ReadFrameInto(std::string_view text, bool bitEntry, FrameText& frame) {
  frame.error.clear();
  std::vector<std::uint8_t>& units = frame.units;
  if (bitEntry) {
    units.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
      // A character below '0' wraps to a large unsigned value, so one comparison catches both
      // sides: '/' becomes 255 and '2' becomes 2.
      units[i] = static_cast<std::uint8_t>(text[i] - '0');
      if (units[i] > 1) {
        frame.error = BadCharacter(text, i, "a bit (0 or 1)");
        return;
      }
    }
    return;
  }
  units.resize(text.size() / 2);
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    const int high = HexValue(text[i]);
    const int low = HexValue(text[i + 1]);
    // -1 has its sign bit set and the digits 0 to 15 do not, so the OR is negative when either one
    // is bad.
    if ((high | low) < 0) {
      frame.error = BadCharacter(text, high < 0 ? i : i + 1, "a hexadecimal digit");
      return;
    }
    // "A3" gives 10 << 4 | 3 = 163.
    units[i / 2] = static_cast<std::uint8_t>(high << 4 | low);
  }
  // The loop over pairs leaves the last character of an odd text unread. It is tested here so that
  // "12G" reports the G, not the count.
  if (text.size() % 2 != 0) {
    if (HexValue(text.back()) < 0) {
      frame.error = BadCharacter(text, text.size() - 1, "a hexadecimal digit");
    } else {
      frame.error = "odd number of hex digits (" + std::to_string(text.size()) +
                    "): a frame holds whole bytes";
    }
  }
}

void AppendUnitsText(std::string& out, const std::uint8_t* units, std::size_t count,
                     bool bitEntry) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (std::size_t i = 0; i < count; ++i) {
    if (bitEntry) {
      out += static_cast<char>('0' + (units[i] & 1));
    } else {
      out += kDigits[units[i] >> 4];
      out += kDigits[units[i] & 15];
    }
  }
}

std::string UnitsText(const std::vector<std::uint8_t>& units, bool bitEntry) {
  std::string out;
  AppendUnitsText(out, units.data(), units.size(), bitEntry);
  return out;
}

}  // namespace vantrel::cli
