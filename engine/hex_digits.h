// The 22 one-character texts that HexDigitValue knows, and their values,
// also as a table by character code for the table-driven run.
#pragma once

#include <array>

#include "text_list.h"

namespace vantrel {

// The 22 one-character texts that HexDigitValue knows, and their values.
struct HexDigit {
  char16_t text;
  Int16 value;
};
inline constexpr HexDigit kHexDigits[22] = {
    {u'0', 0},  {u'1', 1},  {u'2', 2},  {u'3', 3},  {u'4', 4},  {u'5', 5},  {u'6', 6},  {u'7', 7},
    {u'8', 8},  {u'9', 9},  {u'a', 10}, {u'A', 10}, {u'b', 11}, {u'B', 11}, {u'c', 12}, {u'C', 12},
    {u'd', 13}, {u'D', 13}, {u'e', 14}, {u'E', 14}, {u'f', 15}, {u'F', 15}};

// The same table by character code, -1 where no text matches.
inline constexpr std::array<Int16, 128> kHexDigitValues = [] {
  std::array<Int16, 128> values{};
  values.fill(-1);
  for (const HexDigit& digit : kHexDigits) values[digit.text] = digit.value;
  return values;
}();

}  // namespace vantrel
