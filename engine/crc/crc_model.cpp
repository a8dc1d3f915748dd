/*
 * Turns CRC values into hex text and back, four bits to a digit, keeping no state between calls.
 */
#include "crc_model.h"

#include "engine/ascii_text.h"

namespace vantrel {

std::string FormatHex(CrcValue value, int digits) {
  std::string text(static_cast<std::size_t>(digits), '0');
  // Fills from the right, lowest digit first; digits beyond the count are dropped, so 0x1AB in two
  // gives "AB".
  for (int i = digits - 1; i >= 0; --i) {
    text[static_cast<std::size_t>(i)] = kHexDigitText[static_cast<unsigned>(value & 0xF)];
    value >>= 4;
  }
  return text;
}

std::optional<CrcValue> ParseHex(std::string_view text) {
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
  }
  if (text.empty()) return std::nullopt;
  while (text.size() > 1 && text.front() == '0') text.remove_prefix(1);
  // With leading zeros gone, 32 digits are exactly 128 bits, so the shifts below lose nothing.
  if (text.size() > 32) return std::nullopt;
  CrcValue value = 0;
  for (char c : text) {
    unsigned digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A' + 10);
    } else {
      return std::nullopt;
    }
    value = (value << 4) | digit;
  }
  return value;
}

}  // namespace vantrel
