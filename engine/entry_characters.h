// The characters the two entry modes take: hexadecimal digits of either case
// in byte entry, "0" and "1" in bit entry. The calculation run refuses any
// other character and the window's keystroke filter lets no other through,
// so both read this one table.
#pragma once

#include <array>
#include <cstdint>

#include "text_list.h"

namespace vantrel {

// The 22 one-character texts that are hexadecimal digits, and their values.
struct HexDigit {
  char16_t character;
  Int16 value;
};
inline constexpr HexDigit kHexDigits[22] = {
    {u'0', 0},  {u'1', 1},  {u'2', 2},  {u'3', 3},  {u'4', 4},  {u'5', 5},  {u'6', 6},  {u'7', 7},
    {u'8', 8},  {u'9', 9},  {u'a', 10}, {u'A', 10}, {u'b', 11}, {u'B', 11}, {u'c', 12}, {u'C', 12},
    {u'd', 13}, {u'D', 13}, {u'e', 14}, {u'E', 14}, {u'f', 15}, {u'F', 15}};

// The same table by character code: the digit's value, -1 where no digit
// has the code.
inline constexpr std::array<Int16, 128> kHexDigitValues = [] {
  std::array<Int16, 128> values{};
  values.fill(-1);
  for (const HexDigit& digit : kHexDigits) values[digit.character] = digit.value;
  return values;
}();

// The same table by byte, for UTF-8 text read a byte at a time: a lookup
// without a range check.
inline constexpr std::array<std::int8_t, 256> kHexByteValues = [] {
  std::array<std::int8_t, 256> values{};
  values.fill(-1);
  for (const HexDigit& digit : kHexDigits) {
    values[digit.character] = static_cast<std::int8_t>(digit.value);
  }
  return values;
}();

// The value 0 to 15 of a hexadecimal digit of either case; -1 for any other
// character.
constexpr Int16 HexDigitValueOf(char16_t c) {
  return c < kHexDigitValues.size() ? kHexDigitValues[c] : Int16{-1};
}

// Whether byte entry takes the character: one of the table's digits,
// tested without a branch so that a scan over a whole entry runs on vector
// instructions (setting bit 5 turns "A" to "F" into "a" to "f").
constexpr bool IsHexDigit(char16_t c) {
  return (static_cast<std::uint16_t>(c - u'0') < 10) |
         (static_cast<std::uint16_t>((c | 0x20) - u'a') < 6);
}

static_assert(
    [] {
      for (unsigned c = 0; c <= 0xFFFF; ++c) {
        if (IsHexDigit(static_cast<char16_t>(c)) !=
            (HexDigitValueOf(static_cast<char16_t>(c)) >= 0)) {
          return false;
        }
      }
      return true;
    }(),
    "IsHexDigit takes exactly the table's digits");

// Whether bit entry takes the character.
constexpr bool IsBit(char16_t c) { return static_cast<std::uint16_t>(c - u'0') < 2; }

// Whether the entry mode takes the character: byte entry or bit entry.
constexpr bool IsEntryDigit(char16_t c, bool byteEntry) {
  return byteEntry ? IsHexDigit(c) : IsBit(c);
}

}  // namespace vantrel
