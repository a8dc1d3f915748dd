#include "gf2_system.h"

#include "gf2_poly.h"

namespace vantrel {

bool Gf2System::Add(CrcValue coefficients, bool rhs) {
  if (!consistent_) return false;
  coefficients &= unknowns_;
  for (const Row& row : rows_) {
    if (coefficients & row.pivot) {
      coefficients ^= row.coefficients;
      rhs ^= row.rhs;
    }
  }
  if (coefficients == 0) {
    if (rhs) consistent_ = false;
    return consistent_;
  }
  const CrcValue pivot = CrcValue{1} << ValueDegree(coefficients);
  for (Row& row : rows_) {
    if (row.coefficients & pivot) {
      row.coefficients ^= coefficients;
      row.rhs ^= rhs;
    }
  }
  rows_.push_back({coefficients, rhs, pivot});
  pivots_ |= pivot;
  return true;
}

CrcValue Gf2System::Particular() const {
  CrcValue value = 0;
  for (const Row& row : rows_) {
    if (row.rhs) value |= row.pivot;
  }
  return value;
}

std::vector<CrcValue> Gf2System::Basis() const {
  std::vector<CrcValue> basis;
  const CrcValue free = unknowns_ & ~pivots_;
  for (int bit = 0; bit < 128; ++bit) {
    const CrcValue unknown = CrcValue{1} << bit;
    if (!(free & unknown)) continue;
    CrcValue step = unknown;
    for (const Row& row : rows_) {
      if (row.coefficients & unknown) step |= row.pivot;
    }
    basis.push_back(step);
  }
  return basis;
}

}  // namespace vantrel
