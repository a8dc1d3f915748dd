// The table-driven run: the entry text is read into byte values in one
// pass, the lists keep their elements in compact form, and each variant
// feeds all but the last bit through the CRC core, then shifts the last bit
// so that the previous copy holds the register before it, as the cells do.
#include <span>
#include <utility>

#include "calculator.h"
#include "crc/crc_engine.h"
#include "entry_characters.h"
#include "variant_rows.h"

namespace vantrel {
namespace {

// The core of each variant's CRC model, built once; init and xorout play no
// part here, since the register is loaded from the cells.
const CrcEngine& EngineOf(WindowVariant variant) {
  static const std::array<CrcEngine, 4> engines = [] {
    auto make = [](WindowVariant v) { return CrcEngine(WindowSettingModel({v})); };
    return std::array<CrcEngine, 4>{make(kWindowVariants[0]), make(kWindowVariants[1]),
                                    make(kWindowVariants[2]), make(kWindowVariants[3])};
  }();
  return engines[static_cast<std::size_t>(variant)];
}

// The 16-bit value of cells 1 to 16 in a variant's reading (cell i is bit
// i-1 in the reverse reading, bit 16-i in the forward one), and back.
std::uint16_t ReadCells(const Cells& cells, bool forward) {
  unsigned value = 0;
  for (int i = 1; i <= 16; ++i) {
    if (cells[static_cast<std::size_t>(i)] == 1) value |= 1u << (forward ? 16 - i : i - 1);
  }
  return static_cast<std::uint16_t>(value);
}

void WriteCells(Cells& cells, std::uint16_t value, bool forward) {
  for (int i = 1; i <= 16; ++i) {
    cells[static_cast<std::size_t>(i)] =
        static_cast<Int16>((value >> (forward ? 16 - i : i - 1)) & 1);
  }
}

// A variant's reading of a register and the catalogue's view of it: the
// reverse reading is the catalogue's register reflected.
CrcValue CatalogueView(std::uint16_t value, bool forward) {
  return forward ? CrcValue{value} : Reflect(value, 16);
}

std::uint16_t Reading(CrcValue catalogue, bool forward) {
  return static_cast<std::uint16_t>(forward ? catalogue : Reflect(catalogue, 16));
}

// The bits one item feeds, in order: a reverse variant its eight bits from
// mask 1 up; a forward one `bits` bits from mask 128 down (zeros once the
// mask has run out), or with one bit per item the bit at mask 1.
std::vector<std::uint8_t> ItemBits(std::uint8_t value, bool forward, int bits) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(bits));
  for (int j = 0; j < bits; ++j) {
    const int shift = !forward ? j : bits == 1 ? 0 : 7 - j;
    out[static_cast<std::size_t>(j)] = shift >= 0 ? (value >> shift) & 1 : 0;
  }
  return out;
}

// Feeds whole items: the bytes themselves where a variant feeds all eight
// bits in the core's own order, the low bits where it feeds one, and the
// bits item by item otherwise.
CrcValue FeedItems(const CrcEngine& core, CrcValue reg, std::span<const std::uint8_t> values,
                   bool forward, int bits) {
  if (bits == 8) return core.Update(reg, values);
  if (forward && bits == 1) return core.UpdateBits(reg, values);
  for (std::uint8_t value : values) reg = core.UpdateBits(reg, ItemBits(value, forward, bits));
  return reg;
}

}  // namespace

// True when every cell a variant presets will hold 0 or 1: a start value
// box is ticked, or PresetBit holds a bit.
bool Calculator::CellsHoldBits() const {
  return Ticked(TickBox::SValue1) || Ticked(TickBox::SValue2) || Ticked(TickBox::SValue3) ||
         state_.PresetBit == 0 || state_.PresetBit == 1;
}

// The value of a checked hexadecimal digit, without a branch or a table:
// letters have bit 6 set and are 9 past their low four bits.
inline unsigned DigitOf(char16_t c) { return (c & 0xFu) + 9u * ((c >> 6) & 1u); }

// The bytes of `pairs` pairs of checked digits. The pointers do not
// overlap, which lets the loop run on vector instructions.
static void PairsToBytes(const char16_t* __restrict in, std::uint8_t* __restrict out,
                         std::size_t pairs) {
  for (std::size_t k = 0; k < pairs; ++k) {
    out[k] = static_cast<std::uint8_t>(DigitOf(in[2 * k]) * 16 + DigitOf(in[2 * k + 1]));
  }
}

// The values 0 and 1 of `count` checked characters "0" and "1".
static void BitsToValues(const char16_t* __restrict in, std::uint8_t* __restrict out,
                         std::size_t count) {
  for (std::size_t k = 0; k < count; ++k) out[k] = static_cast<std::uint8_t>(in[k] & 1u);
}

// SplitPairs and PairsToItems in one pass, for the step of 2 that byte entry
// sets: every piece is two digits, or the last digit alone, and every
// character has been checked to be a hexadecimal digit.
void Calculator::SplitPairsOnTable() {
  CalcState& s = state_;
  const Text& text = s.DataText;
  const Int16 count = s.ItemCount;
  const std::size_t pairs = text.size() / 2;
  itemValues_.resize(static_cast<std::size_t>(count));
  const char16_t* p = text.data();
  PairsToBytes(p, itemValues_.data(), pairs);
  if (pairs < itemValues_.size())
    itemValues_[pairs] = static_cast<std::uint8_t>(DigitOf(p[2 * pairs]) * 17);
  s.PairList.CreatePieces(0, static_cast<Int16>(count + 2), text, 2, 2, count);
  s.ItemList.CreateDecimals(0, static_cast<Int16>(count + 2), itemValues_);
  s.CharOffset = static_cast<Int16>(count * 2);
  s.LoopIndex = static_cast<Int16>(count >= 1 ? count + 1 : 1);
  if (count >= 1) {
    // The fields hold what the last piece left in them.
    s.PairText = std::as_const(s.PairList)(count);
    s.DigitText.assign(1, s.PairText.front());
    s.LowNibble = HexDigitValueOf(s.PairText.back());
    s.HighNibble = s.DigitValue = HexDigitValueOf(s.PairText.front());
    s.ByteValue = static_cast<Int16>(s.HighNibble * 16 + s.LowNibble);
  }
}

// SplitBits with every item one checked character, "0" or "1".
void Calculator::SplitBitsOnTable() {
  CalcState& s = state_;
  const Int16 count = s.ItemCount;
  itemValues_.resize(static_cast<std::size_t>(count));
  BitsToValues(s.DataText.data(), itemValues_.data(), itemValues_.size());
  s.PairList.Create(0, static_cast<Int16>(count + 2));
  s.ItemList.CreatePieces(0, static_cast<Int16>(count + 2), s.DataText, 1, 1, count);
  s.CharOffset = count;
  s.LoopIndex = static_cast<Int16>(count >= 1 ? count + 1 : 1);
}

// One variant with the register on the core: the cells are preset as in
// the cell simulation, read as a value, fed, and written back.
void Calculator::RunVariantOnCore(const VariantRow& v) {
  CalcState& s = state_;
  PresetVariant(v);
  const Int16 count = s.ItemCount;
  const Int16 bits = v.forward ? ForwardBitsPerItem() : 8;
  if (count > 0 && bits > 0) {
    const CrcEngine& core = EngineOf(v.model);
    const std::span<const std::uint8_t> values(itemValues_);
    CrcValue reg = core.Load(CatalogueView(ReadCells(s.*v.reg, v.forward), v.forward));
    reg = FeedItems(core, reg, values.first(values.size() - 1), v.forward, bits);
    const auto last = ItemBits(values.back(), v.forward, bits);
    reg = core.UpdateBits(reg, std::span(last).first(last.size() - 1));
    WriteCells(s.*v.prev, Reading(core.Register(reg), v.forward), v.forward);
    reg = core.UpdateBits(reg, std::span(last).last(1));
    WriteCells(s.*v.reg, Reading(core.Register(reg), v.forward), v.forward);
  }
  s.ItemIndex = static_cast<Int16>(count + 1);
  if (count > 0) s.BitIndex = static_cast<Int16>(bits > 0 ? bits + 1 : 1);
  FinishVariant(v);
}

}  // namespace vantrel
