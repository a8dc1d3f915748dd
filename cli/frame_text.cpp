#include "frame_text.h"

namespace vantrel::cli {
namespace {

// The value of a hex digit, or -1.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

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
  if (bitEntry) {
    frame.units.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '0' && text[i] != '1') {
        frame.error = BadCharacter(text, i, "a bit (0 or 1)");
        return frame;
      }
      frame.units.push_back(static_cast<std::uint8_t>(text[i] - '0'));
    }
    return frame;
  }
  frame.units.reserve(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int value = HexValue(text[i]);
    if (value < 0) {
      frame.error = BadCharacter(text, i, "a hexadecimal digit");
      return frame;
    }
    if (i % 2 == 0) {
      frame.units.push_back(static_cast<std::uint8_t>(value << 4));
    } else {
      frame.units.back() = static_cast<std::uint8_t>(frame.units.back() | value);
    }
  }
  if (text.size() % 2 != 0) {
    frame.error =
        "odd number of hex digits (" + std::to_string(text.size()) + "): a frame holds whole bytes";
  }
  return frame;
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
