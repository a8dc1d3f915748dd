// The checksum engine: owns the CalcState record and runs the calculation
// on it, reaching the window only through WindowAccess.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "calc_state.h"
#include "refusal.h"
#include "window_access.h"

namespace vantrel {

// Longest entry texts whose counts stay within 16 bits.
inline constexpr std::size_t kMaxByteEntryLength = 32766;
inline constexpr std::size_t kMaxBitEntryLength = 32765;

// The row of one shift-register variant (variant_rows.h).
struct VariantRow;

class Calculator {
 public:
  explicit Calculator(WindowAccess& window);

  // The calculation run (the Click of "Calculate"). Fills the four result
  // captions, or refuses text it cannot read: then nothing is computed,
  // all four captions are empty, the window is told, and the reason is
  // returned.
  // The registers run on the table-driven CRC core, and the record ends
  // exactly as the cell simulation leaves it.
  std::optional<Refusal> Calculate();
  // The same run procedure by procedure, every bit through the cells: the
  // reference that Calculate matches field for field.
  std::optional<Refusal> CalculateInCells();

  // Entry mode fields, written only by the Load handler and option boxes.
  void SetByteEntryFields();  // CharsPerItem 2, BitsPerItem 8
  void SetBitEntryFields();   // CharsPerItem 1, BitsPerItem 1

  const CalcState& State() const { return state_; }
  CalcState& State() { return state_; }

  // The procedures of one run, each reading and writing fields only.
  void SplitPairs();
  void PairsToItems();
  void HexDigitValue();
  void SplitBits();
  void CalcReverseCrc16();
  void CalcReverseCcitt();
  void CalcForwardCcitt();
  void CalcForwardCrc16();
  void FormatReverse();
  void FormatForward();

 private:
  std::optional<Refusal> Run(bool inCells);
  std::optional<Refusal> CheckEntry(bool byteEntry) const;
  void PresetVariant(const VariantRow& variant);
  void RunVariant(const VariantRow& variant);
  void FinishVariant(const VariantRow& variant);
  // The table-driven run: the parsing for the usual entry mode fields, and
  // a variant on the core while every cell holds a bit.
  void SplitPairsOnTable();
  void SplitBitsOnTable();
  bool CellsHoldBits() const;
  void RunVariantOnCore(const VariantRow& variant);
  Int16 ForwardBitsPerItem() const;
  bool Ticked(TickBox box) const { return window_.BoxValue(box) == 1; }

  WindowAccess& window_;
  CalcState state_;
  bool bitPath_ = false;                  // the current run parses one character per item
  std::vector<std::uint8_t> itemValues_;  // the table-driven run's items as bytes
};

}  // namespace vantrel
