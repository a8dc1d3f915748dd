/*
 * Solves linear equations over GF(2) in up to 128 unknowns, one bit each, as they arrive. Add
 * reduces an equation by the stored rows and keeps what is left as a new row, indexed by its
 * highest unknown. Particular and Basis read the solutions from those rows by back substitution. A
 * contradiction is final: Add then refuses every later equation.
 */
#include "gf2_system.h"

#include <bit>

#include "gf2_poly.h"

namespace vantrel {
namespace {

bool Parity(CrcValue v) {
  return (std::popcount(static_cast<std::uint64_t>(v)) +
          std::popcount(static_cast<std::uint64_t>(v >> 64))) %
             2 !=
         0;
}

}  // namespace

bool Gf2System::Add(CrcValue coefficients, bool rhs) {
  if (!consistent_) return false;
  coefficients &= unknowns_;
  // With every unknown a pivot there is one solution, so a parity check replaces the elimination.
  if (unique_) {
    if (Parity(coefficients & solution_) != rhs) consistent_ = false;
    return consistent_;
  }
  // Clear the highest unknown with its row while it is a pivot: the high
  // word's unknowns first, then the low word's on one word (rows whose
  // highest unknown is in the low word have nothing in the high one).
  const auto pivotsHigh = static_cast<std::uint64_t>(pivots_ >> 64);
  for (auto word = static_cast<std::uint64_t>(coefficients >> 64); word != 0;
       word = static_cast<std::uint64_t>(coefficients >> 64)) {
    const int top = 63 - std::countl_zero(word);
    if (!((pivotsHigh >> top) & 1)) return NewRow(coefficients, rhs, 64 + top);
    coefficients ^= rows_[static_cast<std::size_t>(64 + top)];
    rhs ^= ((rhs_ >> (64 + top)) & 1) != 0;
  }
  const auto pivotsLow = static_cast<std::uint64_t>(pivots_);
  const auto rhsLow = static_cast<std::uint64_t>(rhs_);
  auto low = static_cast<std::uint64_t>(coefficients);
  while (low != 0) {
    const int top = 63 - std::countl_zero(low);
    if (!((pivotsLow >> top) & 1)) return NewRow(low, rhs, top);
    low ^= static_cast<std::uint64_t>(rows_[static_cast<std::size_t>(top)]);
    rhs ^= ((rhsLow >> top) & 1) != 0;
  }
  // All unknowns cancelled, leaving 0 = rhs: redundant if rhs is 0, a contradiction if 1.
  if (rhs) consistent_ = false;
  return consistent_;
}

bool Gf2System::NewRow(CrcValue coefficients, bool rhs, int top) {
  const CrcValue bit = CrcValue{1} << top;
  rows_[static_cast<std::size_t>(top)] = coefficients;
  if (rhs) rhs_ |= bit;
  pivots_ |= bit;
  if (pivots_ == unknowns_) {
    solution_ = Particular();
    unique_ = true;
  }
  return true;
}

// Goes upward because a row has no unknown above its pivot, so the others it needs are already
// settled. With x0 = 1 and x1 + x0 = 1, bit 0 sets x0, then bit 1 finds parity 1 equal to rhs and
// leaves x1 at 0.
CrcValue Gf2System::Complete(CrcValue value, bool withRhs) const {
  for (int bit = 0; bit < 128; ++bit) {
    const CrcValue unknown = CrcValue{1} << bit;
    if (!(pivots_ & unknown)) continue;
    const CrcValue row = rows_[static_cast<std::size_t>(bit)];
    const bool rhs = withRhs && ((rhs_ >> bit) & 1) != 0;
    if (rhs != Parity(row & ~unknown & value)) value |= unknown;
  }
  return value;
}

CrcValue Gf2System::Particular() const { return Complete(0, true); }

std::vector<CrcValue> Gf2System::Basis() const {
  std::vector<CrcValue> basis;
  const CrcValue free = unknowns_ & ~pivots_;
  for (int bit = 0; bit < 128; ++bit) {
    const CrcValue unknown = CrcValue{1} << bit;
    // Right sides count as 0 here, so adding this vector to a solution gives another solution.
    if (free & unknown) basis.push_back(Complete(unknown, false));
  }
  return basis;
}

}  // namespace vantrel
