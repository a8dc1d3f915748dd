// Plain ASCII text the engine and the tool share: the digits that write a
// value in hex, and names compared in any case.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace vantrel {

// The sixteen digits of a value written in hex, upper case.
inline constexpr char kHexDigitText[] = "0123456789ABCDEF";

// Every byte's two hex digits, so that a byte takes one lookup and one
// two-byte move.
inline constexpr std::array<std::array<char, 2>, 256> kHexPairText = [] {
  std::array<std::array<char, 2>, 256> pairs{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    pairs[byte] = {kHexDigitText[byte >> 4], kHexDigitText[byte & 0xF]};
  }
  return pairs;
}();

// A letter A to Z as a to z; every other character as it is.
constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Whether two names are the same but for the case of their ASCII letters.
constexpr bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// Whether text starts with prefix, in any case.
constexpr bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace vantrel
