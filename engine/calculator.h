// The checksum engine: owns the CalcState record and runs the calculation
// on it, reaching the window only through WindowAccess.
#pragma once

#include <optional>

#include "calc_state.h"
#include "refusal.h"
#include "window_access.h"

namespace vantrel {

// Longest entry texts whose counts stay within 16 bits.
inline constexpr std::size_t kMaxByteEntryLength = 32766;
inline constexpr std::size_t kMaxBitEntryLength = 32765;

class Calculator {
 public:
  explicit Calculator(WindowAccess& window);

  // The calculation run (the Click of "Calculate"). Fills the four result
  // captions, or refuses text it cannot read: then nothing is computed,
  // all four captions are empty, the window is told, and the reason is
  // returned.
  std::optional<Refusal> Calculate();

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
  struct Variant;

  std::optional<Refusal> CheckEntry(bool byteEntry) const;
  void RunVariant(const Variant& variant);
  Int16 ForwardBitsPerItem() const;
  bool Ticked(TickBox box) const { return window_.BoxValue(box) == 1; }

  WindowAccess& window_;
  CalcState state_;
  bool bitPath_ = false;  // the current run parses one character per item
};

}  // namespace vantrel
