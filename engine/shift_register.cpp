// The four shift-register variants: each presets its 16-cell register,
// feeds it every bit of every item and hands the finished cells to its
// formatter.
#include "calculator.h"
#include "variant_rows.h"

namespace vantrel {
namespace {

// The integer that an item's decimal text spells, read up to the first
// character that is not a digit.
Int16 DecimalValueOfAnyText(const Text& item) {
  int value = 0;
  for (char16_t c : item) {
    if (c < u'0' || c > u'9') break;
    value = value * 10 + (c - u'0');
    if (value > 32767) break;
  }
  return static_cast<Int16>(value);
}

// The same for the usual item of one to three digits, without a branch on
// its length: items of random frames vary in length, and a mispredicted
// loop exit per item would cost more than the eight shifts that follow.
Int16 DecimalValue(const Text& item) {
  const std::size_t n = item.size();
  if (n >= 1 && n <= 3) {
    const char16_t* p = item.c_str();  // p[n] is the terminating zero
    const unsigned a = p[0] - u'0';
    const unsigned b = n >= 2 ? p[1] - u'0' : 0u;
    const unsigned c = n >= 3 ? p[n >= 2 ? 2 : 1] - u'0' : 0u;
    if (a <= 9 && b <= 9 && c <= 9) {
      const unsigned value = n == 1 ? a : n == 2 ? a * 10 + b : a * 100 + b * 10 + c;
      return static_cast<Int16>(value);
    }
  }
  return DecimalValueOfAnyText(item);
}

// One shift of a register: copy it to the previous copy, move every cell
// down by one, feed the data bit XOR the leaving cell 1 into cell 16 and
// XOR that feedback into the two tap cells.
template <int TapHigh, int TapLow>
inline void ShiftIn(Cells& reg, Cells& prev, Int16 dataBit) {
  for (int k = 1; k <= 16; ++k) prev[k] = reg[k];
  for (int k = 2; k <= 16; ++k) reg[k - 1] = prev[k];
  reg[16] = static_cast<Int16>(dataBit ^ prev[1]);
  reg[TapHigh] = static_cast<Int16>(reg[16] ^ prev[TapHigh + 1]);
  reg[TapLow] = static_cast<Int16>(reg[16] ^ prev[TapLow + 1]);
}

// Feeds `bits` bits of one item's value, the masks running up from 1
// (reverse) or down from 128 (forward). A forward variant feeding one bit
// per item feeds the item's own value at mask 1.
template <bool Forward, int TapHigh, int TapLow>
[[gnu::always_inline]] inline void FeedItem(Cells& reg, Cells& prev, Int16 value, int bits) {
  Int16 mask = Forward ? 128 : 1;
  for (int bit = 1; bit <= bits; ++bit) {
    if (Forward && bits == 1) mask = 1;
    ShiftIn<TapHigh, TapLow>(reg, prev, (value & mask) != 0 ? 1 : 0);
    if (Forward) {
      if (bits > 1) mask = static_cast<Int16>(mask / 2);
    } else {
      mask = static_cast<Int16>(mask * 2);
    }
  }
}

// Feeds items 1 to count of the list into a local copy of the register, so
// that the cells can stay in machine registers, and writes the cells back.
// Every cell of the previous copy is written before it is read, so each item
// works on a scratch copy and only the last item's copy is kept.
// Inlined where `bits` is a constant, so the bit loop unrolls.
template <bool Forward, int TapHigh, int TapLow>
[[gnu::always_inline]] inline void FeedItems(Cells& reg, Cells& prev, const TextList& items,
                                             Int16 count, int bits) {
  if (count < 1) return;
  Cells r = reg;
  for (Int16 item = 1; item < count; ++item) {
    Cells scratch{};
    FeedItem<Forward, TapHigh, TapLow>(r, scratch, DecimalValue(items(item)), bits);
  }
  FeedItem<Forward, TapHigh, TapLow>(r, prev, DecimalValue(items(count)), bits);
  reg = r;
}

// Runs FeedItems with the bit count as a constant for the two counts the
// entry modes use.
template <bool Forward, int TapHigh, int TapLow>
void FeedAll(Cells& reg, Cells& prev, const TextList& items, Int16 count, int bits) {
  if (bits == 8) {
    FeedItems<Forward, TapHigh, TapLow>(reg, prev, items, count, 8);
  } else if (bits == 1) {
    FeedItems<Forward, TapHigh, TapLow>(reg, prev, items, count, 1);
  } else {
    FeedItems<Forward, TapHigh, TapLow>(reg, prev, items, count, bits);
  }
}

}  // namespace

// Bits fed per item by a forward variant: BitsPerItem in byte entry, one
// on the bit path whatever the entry mode fields hold.
Int16 Calculator::ForwardBitsPerItem() const { return bitPath_ ? 1 : state_.BitsPerItem; }

// Steps 1 to 4 of a variant: clears the previous copy, chooses PresetBit
// and presets the register's cells.
void Calculator::PresetVariant(const VariantRow& v) {
  CalcState& s = state_;
  Cells& reg = s.*v.reg;
  (s.*v.prev).fill(0);
  if (Ticked(TickBox::SValue1)) s.PresetBit = 0;
  if (Ticked(TickBox::SValue2)) s.PresetBit = 1;
  // The cell loops count in a local and leave LoopIndex at 17 as they end:
  // a cell store cannot then change the counter under the compiler's feet.
  for (int k = 1; k <= 16; ++k) reg[k] = s.PresetBit;
  if (Ticked(TickBox::SValue3)) {
    // The 3791h preset: cells 1, 5, 8, 9, 10, 11, 13 and 14 hold 1.
    for (int k = 1; k <= 16; ++k) reg[k] = 1;
    for (int cell : {16, 15, 12, 7, 6, 4, 3, 2}) reg[cell] = 0;
  }
  s.LoopIndex = 17;
}

// Steps 6 to 8: the complement, the copy to OutBits, the result text and
// its caption.
void Calculator::FinishVariant(const VariantRow& v) {
  CalcState& s = state_;
  Cells& reg = s.*v.reg;
  if (Ticked(TickBox::OneComp)) {
    for (int k = 1; k <= 16; ++k) reg[k] = reg[k] == 1 ? 0 : 1;
  }
  for (int k = 1; k <= 16; ++k) s.OutBits[k] = reg[k];
  s.LoopIndex = 17;
  v.forward ? FormatForward() : FormatReverse();
  window_.SetResultCaption(v.label, s.ResultText);
}

void Calculator::RunVariant(const VariantRow& v) {
  CalcState& s = state_;
  PresetVariant(v);
  const Int16 count = s.ItemCount;
  const Int16 bits = v.forward ? ForwardBitsPerItem() : 8;
  Cells& reg = s.*v.reg;
  Cells& prev = s.*v.prev;
  if (v.forward) {
    v.ccitt ? FeedAll<true, 11, 4>(reg, prev, s.ItemList, count, bits)
            : FeedAll<true, 14, 1>(reg, prev, s.ItemList, count, bits);
  } else {
    v.ccitt ? FeedAll<false, 11, 4>(reg, prev, s.ItemList, count, bits)
            : FeedAll<false, 14, 1>(reg, prev, s.ItemList, count, bits);
  }
  // The loop counters end where the item and bit loops leave them.
  s.ItemIndex = static_cast<Int16>(count + 1);
  if (count > 0) s.BitIndex = static_cast<Int16>(bits > 0 ? bits + 1 : 1);
  FinishVariant(v);
}

void Calculator::CalcReverseCrc16() { RunVariant(kReverseCrc16Variant); }
void Calculator::CalcReverseCcitt() { RunVariant(kReverseCcittVariant); }
void Calculator::CalcForwardCcitt() { RunVariant(kForwardCcittVariant); }
void Calculator::CalcForwardCrc16() { RunVariant(kForwardCrc16Variant); }

}  // namespace vantrel
