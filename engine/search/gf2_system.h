// Linear equations over GF(2) in up to 128 unknowns, one bit each: added one
// at a time and kept in echelon form, so that a contradiction shows at once
// and the solutions come out as one solution plus a basis of free steps.
#pragma once

#include <array>
#include <vector>

#include "engine/crc/crc_model.h"

namespace vantrel {

class Gf2System {
 public:
  // unknowns: the bits of the values that take part (others stay 0).
  explicit Gf2System(CrcValue unknowns) : unknowns_(unknowns) {}

  // Adds the equation "the xor of the unknowns set in coefficients equals
  // rhs". Returns false once the equations contradict each other.
  bool Add(CrcValue coefficients, bool rhs);
  bool Consistent() const { return consistent_; }

  // Every solution is Particular() xor a sum of Basis() elements; Basis()
  // has one element per free unknown. Each equation is solved for its
  // highest unknown, so free unknowns are the low ones where possible.
  CrcValue Particular() const;
  std::vector<CrcValue> Basis() const;

 private:
  // Keeps an equation whose highest unknown, top, is not yet a pivot.
  bool NewRow(CrcValue coefficients, bool rhs, int top);
  // The pivot unknowns from the given free values, lowest pivot first.
  CrcValue Complete(CrcValue value, bool withRhs) const;

  CrcValue unknowns_;
  CrcValue pivots_ = 0;
  // The equation whose highest unknown is bit i, for each pivot bit i.
  std::array<CrcValue, 128> rows_{};
  CrcValue rhs_ = 0;  // bit i: the right-hand side of rows_[i]
  bool consistent_ = true;
  // Once every unknown is a pivot, the one solution: each further equation
  // is only checked against it.
  bool unique_ = false;
  CrcValue solution_ = 0;
};

}  // namespace vantrel
