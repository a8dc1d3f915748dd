// The calculation run and the parsing of the entry text into items.
#include <algorithm>

#include "calculator.h"
#include "entry_characters.h"
#include "variant_rows.h"

namespace vantrel {
namespace {

// Sets out to the piece of text that starts at 1-based position p and is
// n characters long. Pieces are one or two characters, so out's own
// storage is reused and stays inline.
void SetToPiece(Text& out, const Text& text, Int16 p, Int16 n) { out.assign(PieceOf(text, p, n)); }

// Sets text to the last or first character of piece; empty for an empty
// piece. Reuses text's storage: this runs twice per byte.
void SetToCharacter(Text& text, const Text& piece, bool last) {
  text.clear();
  if (!piece.empty()) text.push_back(last ? piece.back() : piece.front());
}

// The first character of text that `good` does not take: a branch-free
// scan of blocks first, then the block that holds the character.
template <typename Good>
Text::const_iterator FirstBad(const Text& text, Good good) {
  constexpr std::size_t kBlock = 256;
  const char16_t* p = text.data();
  std::size_t start = 0;
  for (; start < text.size(); start += kBlock) {
    const std::size_t end = std::min(text.size(), start + kBlock);
    unsigned all = 1;
    for (std::size_t i = start; i < end; ++i) all &= static_cast<unsigned>(good(p[i]));
    if (all == 0) break;
  }
  return std::find_if_not(text.begin() + static_cast<std::ptrdiff_t>(std::min(start, text.size())),
                          text.end(), good);
}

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
  const auto bad = byteEntry ? FirstBad(text, IsHexDigit) : FirstBad(text, IsBit);
  if (bad == text.end()) return std::nullopt;
  Refusal why;
  why.kind = byteEntry ? Refusal::Kind::NotHexDigit : Refusal::Kind::NotBinaryDigit;
  why.position = static_cast<std::size_t>(bad - text.begin()) + 1;
  why.character = *bad;
  why.length = text.size();
  return why;
}

std::optional<Refusal> Calculator::Calculate() { return Run(/*inCells=*/false); }

std::optional<Refusal> Calculator::CalculateInCells() { return Run(/*inCells=*/true); }

// One click on "Calculate": empties the first two captions, copies the entry
// text, cuts it into items by the "Byte Entry" box and runs the four
// variants, each writing its own caption. Entry mode fields that no window
// sets (byte entry with a step other than 2) and cells preset to other
// values than bits run in the cells in either form.
std::optional<Refusal> Calculator::Run(bool inCells) {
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
  bool onTable = !inCells;
  if (byteEntry) {
    state_.OddLength = (state_.ItemCount % 2 != 0) ? 1 : 0;
    if (state_.OddLength != 0) ++state_.ItemCount;
    state_.ItemCount = static_cast<Int16>(state_.ItemCount / 2);
    onTable = onTable && state_.CharsPerItem == 2;
    if (onTable) {
      SplitPairsOnTable();
    } else {
      SplitPairs();
      PairsToItems();
    }
  } else {
    onTable ? SplitBitsOnTable() : SplitBits();
  }

  if (onTable && CellsHoldBits()) {
    RunVariantOnCore(kReverseCrc16Variant);
    RunVariantOnCore(kReverseCcittVariant);
    RunVariantOnCore(kForwardCcittVariant);
    RunVariantOnCore(kForwardCrc16Variant);
  } else {
    CalcReverseCrc16();
    CalcReverseCcitt();
    CalcForwardCcitt();
    CalcForwardCrc16();
  }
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
    SetToPiece(s.PairList(s.LoopIndex), s.DataText, static_cast<Int16>(s.CharOffset + 1), 2);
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
    // The piece is read in place; PairText receives the last piece below.
    const Text& piece = s.PairList(s.LoopIndex);
    SetToCharacter(s.DigitText, piece, /*last=*/true);
    HexDigitValue();
    s.LowNibble = s.DigitValue;
    SetToCharacter(s.DigitText, piece, /*last=*/false);
    HexDigitValue();
    s.HighNibble = s.DigitValue;
    s.ByteValue = static_cast<Int16>(s.HighNibble * 16 + s.LowNibble);
    AssignDecimal(s.ItemList(s.LoopIndex), s.ByteValue);
  }
  if (last >= 1) s.PairText = s.PairList(last);
}

// Sets DigitValue to the value of the hexadecimal digit in DigitText, in
// either case; any other text leaves DigitValue as it was.
void Calculator::HexDigitValue() {
  // Each comparison is with a one-character text, so only such a text
  // matches; the 22 texts are distinct, so at most one of them does.
  if (state_.DigitText.size() != 1) return;
  const Int16 value = HexDigitValueOf(state_.DigitText.front());
  if (value >= 0) state_.DigitValue = value;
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
    SetToPiece(s.ItemList(s.LoopIndex), s.DataText, static_cast<Int16>(s.CharOffset + 1), 1);
    s.CharOffset = static_cast<Int16>(s.CharOffset + 1);
  }
}

}  // namespace vantrel
