// The two formatters: turn the sixteen cells of OutBits into the four
// uppercase hexadecimal digits of a result.
#include "ascii_text.h"
#include "calculator.h"

namespace vantrel {
namespace {}  // namespace

// Reverse reading (cell i is bit i-1): writes the low byte, then the high
// byte, each high nibble first. Digits come from cells 8-5, 4-1, 16-13, 12-9.
void Calculator::FormatReverse() {
  CalcState& s = state_;
  s.ResultText.clear();
  s.NibbleCursor = 8;
  for (s.ItemIndex = 1; s.ItemIndex <= 4; ++s.ItemIndex) {
    Int16 digit = 0;
    Int16 weight = 8;
    for (s.BitIndex = 0; s.BitIndex <= 3; ++s.BitIndex) {
      if (s.OutBits[s.NibbleCursor - s.BitIndex] == 1) digit = static_cast<Int16>(digit + weight);
      weight = static_cast<Int16>(weight / 2);
    }
    s.ResultText.push_back(static_cast<char16_t>(kHexDigitText[digit]));
    s.NibbleCursor = static_cast<Int16>(s.NibbleCursor - 4);
    if (s.NibbleCursor == 0) s.NibbleCursor = 16;
  }
}

// Forward reading (cell i is bit 16-i): writes the value most significant
// digit first, from cells 1-4, 5-8, 9-12, 13-16.
void Calculator::FormatForward() {
  CalcState& s = state_;
  s.ResultText.clear();
  s.NibbleCursor = 1;
  for (s.ItemIndex = 1; s.ItemIndex <= 4; ++s.ItemIndex) {
    Int16 digit = 0;
    Int16 weight = 8;
    for (s.BitIndex = 0; s.BitIndex <= 3; ++s.BitIndex) {
      if (s.OutBits[s.NibbleCursor + s.BitIndex] == 1) digit = static_cast<Int16>(digit + weight);
      weight = static_cast<Int16>(weight / 2);
    }
    s.NibbleCursor = static_cast<Int16>(s.NibbleCursor + 4);
    s.ResultText.push_back(static_cast<char16_t>(kHexDigitText[digit]));
  }
}

}  // namespace vantrel
