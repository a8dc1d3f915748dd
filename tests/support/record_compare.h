// Compares two calculation records field by field: the table-driven run
// must leave exactly what the cell simulation leaves.
#pragma once

#include <string>

#include "engine/calc_state.h"

namespace vantrel::records {

// The name of the first field in which the records differ, or empty when
// every field, cell and list element is the same.
inline std::string FirstDifference(const CalcState& a, const CalcState& b) {
#define VANTREL_SAME(field) \
  if (!(a.field == b.field)) return #field
  VANTREL_SAME(LoopIndex);
  VANTREL_SAME(DataText);
  VANTREL_SAME(ItemCount);
  VANTREL_SAME(CharOffset);
  VANTREL_SAME(OddLength);
  VANTREL_SAME(PairText);
  VANTREL_SAME(ByteValue);
  VANTREL_SAME(DigitValue);
  VANTREL_SAME(LowNibble);
  VANTREL_SAME(HighNibble);
  VANTREL_SAME(DigitText);
  VANTREL_SAME(ItemIndex);
  VANTREL_SAME(BitIndex);
  VANTREL_SAME(NibbleCursor);
  VANTREL_SAME(ResultText);
  VANTREL_SAME(PresetBit);
  VANTREL_SAME(CharsPerItem);
  VANTREL_SAME(BitsPerItem);
  VANTREL_SAME(PairList);
  VANTREL_SAME(ItemList);
  VANTREL_SAME(Crc16Reg);
  VANTREL_SAME(OutBits);
  VANTREL_SAME(Crc16Prev);
  VANTREL_SAME(CcittReg);
  VANTREL_SAME(CcittPrev);
#undef VANTREL_SAME
  return {};
}

}  // namespace vantrel::records
