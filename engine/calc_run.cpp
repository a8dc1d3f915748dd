// The calculation run and the parsing of the entry text into items.
#include <algorithm>

#include "calculator.h"

namespace vantrel {
namespace {

// The piece of text starting at 1-based position p, n characters long,
// cut short where the text ends; empty where p lies beyond it.
Text Piece(const Text& text, Int16 p, Int16 n) {
  const std::size_t start = static_cast<std::size_t>(p) - 1;
  if (start >= text.size()) return Text();
  return text.substr(start, static_cast<std::size_t>(n));
}

// Decimal digits of a value 0 to 255, without sign, blank or leading zero.
Text DecimalText(Int16 value) {
  char16_t digits[3];
  int count = 0;
  do {
    digits[count++] = static_cast<char16_t>(u'0' + value % 10);
    value = static_cast<Int16>(value / 10);
  } while (value > 0);
  Text text;
  while (count > 0) text.push_back(digits[--count]);
  return text;
}

bool IsHexDigit(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

bool IsBit(char16_t c) { return c == u'0' || c == u'1'; }

}  // namespace

Calculator::Calculator(WindowAccess& window) : window_(window) {}

void Calculator::SetByteEntryFields() {
  state_.CharsPerItem = 2;
  state_.BitsPerItem = 8;
}

void Calculator::SetBitEntryFields() {
  state_.CharsPerItem = 1;
  state_.BitsPerItem = 1;
}

// Finds the first reason the entry text cannot be read in the chosen mode:
// a length whose counts would leave 16 bits, or a character the mode does
// not take.
std::optional<Refusal> Calculator::CheckEntry(bool byteEntry) const {
  const Text& text = state_.DataText;
  const std::size_t limit = byteEntry ? kMaxByteEntryLength : kMaxBitEntryLength;
  if (text.size() > limit) {
    Refusal why;
    why.kind = Refusal::Kind::TooLong;
    why.length = text.size();
    why.limit = limit;
    return why;
  }
  const auto bad = byteEntry ? std::find_if_not(text.begin(), text.end(), IsHexDigit)
                             : std::find_if_not(text.begin(), text.end(), IsBit);
  if (bad == text.end()) return std::nullopt;
  Refusal why;
  why.kind = byteEntry ? Refusal::Kind::NotHexDigit : Refusal::Kind::NotBinaryDigit;
  why.position = static_cast<std::size_t>(bad - text.begin()) + 1;
  why.character = *bad;
  why.length = text.size();
  return why;
}

// One click on "Calculate": empties the first two captions, copies the entry
// text, cuts it into items by the "Byte Entry" box and runs the four
// variants, each writing its own caption.
std::optional<Refusal> Calculator::Calculate() {
  window_.SetResultCaption(ResultLabel::CheckSum1, Text());
  window_.SetResultCaption(ResultLabel::Checksum2, Text());
  state_.DataText = window_.EntryText();
  const bool byteEntry = Ticked(TickBox::SValue5);

  if (auto why = CheckEntry(byteEntry)) {
    window_.SetResultCaption(ResultLabel::Checksum3, Text());
    window_.SetResultCaption(ResultLabel::Checksum4, Text());
    window_.RunRefused(*why);
    return why;
  }

  state_.ItemCount = static_cast<Int16>(state_.DataText.size());
  bitPath_ = !byteEntry;
  if (byteEntry) {
    state_.OddLength = (state_.ItemCount % 2 != 0) ? 1 : 0;
    if (state_.OddLength != 0) ++state_.ItemCount;
    state_.ItemCount = static_cast<Int16>(state_.ItemCount / 2);
    SplitPairs();
    PairsToItems();
  } else {
    SplitBits();
  }

  CalcReverseCrc16();
  CalcReverseCcitt();
  CalcForwardCcitt();
  CalcForwardCrc16();
  return std::nullopt;
}

// Cuts DataText into ItemCount pieces of up to two characters, stepping
// CharsPerItem characters from one piece to the next.
void Calculator::SplitPairs() {
  CalcState& s = state_;
  s.PairList.Create(0, static_cast<Int16>(s.ItemCount + 2));
  s.CharOffset = 0;
  const Int16 last = s.ItemCount;
  for (s.LoopIndex = 1; s.LoopIndex <= last; ++s.LoopIndex) {
    s.PairList(s.LoopIndex) = Piece(s.DataText, static_cast<Int16>(s.CharOffset + 1), 2);
    s.CharOffset = static_cast<Int16>(s.CharOffset + s.CharsPerItem);
  }
}

// Reads each piece as a hexadecimal byte, right-hand digit first, and
// stores its value as decimal text in ItemList.
void Calculator::PairsToItems() {
  CalcState& s = state_;
  s.ItemList.Create(0, static_cast<Int16>(s.ItemCount + 2));
  const Int16 last = s.ItemCount;
  for (s.LoopIndex = 1; s.LoopIndex <= last; ++s.LoopIndex) {
    s.PairText = s.PairList(s.LoopIndex);
    s.DigitText = s.PairText.empty() ? Text() : Text(1, s.PairText.back());
    HexDigitValue();
    s.LowNibble = s.DigitValue;
    s.DigitText = s.PairText.empty() ? Text() : Text(1, s.PairText.front());
    HexDigitValue();
    s.HighNibble = s.DigitValue;
    s.ByteValue = static_cast<Int16>(s.HighNibble * 16 + s.LowNibble);
    s.ItemList(s.LoopIndex) = DecimalText(s.ByteValue);
  }
}

// Sets DigitValue to the value of the hexadecimal digit in DigitText, in
// either case; any other text leaves DigitValue as it was.
void Calculator::HexDigitValue() {
  struct Digit {
    char16_t text;
    Int16 value;
  };
  static constexpr Digit kDigits[22] = {
      {u'0', 0},  {u'1', 1},  {u'2', 2},  {u'3', 3},  {u'4', 4},  {u'5', 5},
      {u'6', 6},  {u'7', 7},  {u'8', 8},  {u'9', 9},  {u'a', 10}, {u'A', 10},
      {u'b', 11}, {u'B', 11}, {u'c', 12}, {u'C', 12}, {u'd', 13}, {u'D', 13},
      {u'e', 14}, {u'E', 14}, {u'f', 15}, {u'F', 15}};
  // Each comparison is with a one-character text, so only such a text matches.
  if (state_.DigitText.size() != 1) return;
  const char16_t c = state_.DigitText.front();
  for (const Digit& digit : kDigits) {
    if (c == digit.text) state_.DigitValue = digit.value;
  }
}

// Makes every character of DataText one item, in order. The bit path always
// steps one character, so every typed bit is fed whatever CharsPerItem holds.
void Calculator::SplitBits() {
  CalcState& s = state_;
  s.PairList.Create(0, static_cast<Int16>(s.ItemCount + 2));
  s.ItemList.Create(0, static_cast<Int16>(s.ItemCount + 2));
  s.CharOffset = 0;
  const Int16 last = s.ItemCount;
  for (s.LoopIndex = 1; s.LoopIndex <= last; ++s.LoopIndex) {
    s.ItemList(s.LoopIndex) = Piece(s.DataText, static_cast<Int16>(s.CharOffset + 1), 1);
    s.CharOffset = static_cast<Int16>(s.CharOffset + 1);
  }
}

}  // namespace vantrel
