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

  // The calculation run (the Click of "Calculate"). Reads the entry text and
  // the ticks through the window access and writes the four result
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
  // Writes CharsPerItem 2 and BitsPerItem 8 (byte entry).
  void SetByteEntryFields();
  // Writes CharsPerItem 1 and BitsPerItem 1 (bit entry).
  void SetBitEntryFields();

  const CalcState& State() const { return state_; }
  CalcState& State() { return state_; }

  // The procedures of one run; each reads and writes fields only.

  // Cuts DataText into ItemCount pieces of up to two characters, stepping
  // CharsPerItem; writes PairList (bounds 0 to ItemCount + 2), CharOffset.
  void SplitPairs();
  // Reads each piece of PairList as a hexadecimal byte; writes ItemList as
  // decimal texts, PairText, DigitText, the nibbles and ByteValue.
  void PairsToItems();
  // Reads DigitText; writes DigitValue (0 to 15) when it is one hexadecimal
  // digit of either case, and leaves DigitValue as it was otherwise.
  void HexDigitValue();
  // Makes every character of DataText one item of ItemList; writes an empty
  // PairList and CharOffset.
  void SplitBits();
  // Reflected CRC-16 (0xA001) of ItemList in Crc16Reg, from the start value
  // and complement ticks; writes PresetBit, OutBits, ResultText, CheckSum1.
  void CalcReverseCrc16();
  // Reflected CCITT (0x8408) of ItemList in CcittReg, from the start value
  // and complement ticks; writes PresetBit, OutBits, ResultText, Checksum2.
  void CalcReverseCcitt();
  // CCITT (0x1021), BitsPerItem bits per item, in CcittReg, from the ticks;
  // writes PresetBit, OutBits, ResultText and Checksum3.
  void CalcForwardCcitt();
  // CRC-16 (0x8005), BitsPerItem bits per item, in Crc16Reg, from the ticks;
  // writes PresetBit, OutBits, ResultText and Checksum4.
  void CalcForwardCrc16();
  // Reads OutBits with cell i as bit i-1; writes ResultText, low byte first,
  // and the digit loop fields ItemIndex, BitIndex and NibbleCursor.
  void FormatReverse();
  // Reads OutBits with cell i as bit 16-i; writes ResultText, high byte
  // first, and the digit loop fields ItemIndex, BitIndex and NibbleCursor.
  void FormatForward();

 private:
  // The run in either form; inCells feeds every bit through the cells.
  std::optional<Refusal> Run(bool inCells);
  // Reads DataText; the first reason it cannot be read in the mode, if any.
  std::optional<Refusal> CheckEntry(bool byteEntry) const;
  // Steps 1 to 4 of a variant: clears the previous copy, chooses PresetBit
  // and presets the register's cells.
  void PresetVariant(const VariantRow& variant);
  // Presets, feeds, complements and formats one variant's register in the
  // cells, and sets its caption.
  void RunVariant(const VariantRow& variant);
  // Complements the register, copies it to OutBits, formats it and sets the
  // variant's caption.
  void FinishVariant(const VariantRow& variant);
  // The table-driven run: the parsing for the usual entry mode fields, and
  // a variant on the core while every cell holds a bit.
  void SplitPairsOnTable();
  void SplitBitsOnTable();
  bool CellsHoldBits() const;
  void RunVariantOnCore(const VariantRow& variant);
  // Bits per item of the forward variants in this run: BitsPerItem, or 1 on
  // the bit path.
  Int16 ForwardBitsPerItem() const;
  bool Ticked(TickBox box) const { return window_.BoxValue(box) == 1; }

  WindowAccess& window_;
  CalcState state_;
  bool bitPath_ = false;                  // the current run parses one character per item
  std::vector<std::uint8_t> itemValues_;  // the table-driven run's items as bytes
};

}  // namespace vantrel
