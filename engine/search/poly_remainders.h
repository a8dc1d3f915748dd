// Remainders modulo one poly of width 1 to 64, four bits at a time: the
// search reduces every frame and every power x^L modulo each candidate poly,
// so the table is small enough to build for every one of them.
#pragma once

#include <array>
#include <cstdint>

#include "engine/crc/crc_model.h"
#include "gf2_poly.h"

namespace vantrel {

class PolyRemainders {
 public:
  // poly with its x^width term; width 1 to 64.
  PolyRemainders(CrcValue poly, int width);

  // s mod poly.
  CrcValue Of(const Gf2Poly& s) const;
  // x^power mod poly.
  CrcValue PowX(std::uint64_t power) const;

 private:
  // (r x^4 + nibble) mod poly, for r reduced.
  std::uint64_t Step(std::uint64_t r, unsigned nibble) const {
    if (width_ >= 4) return (((r << 4) & mask_) | nibble) ^ table_[r >> (width_ - 4)];
    const std::uint64_t v = (r << 4) | nibble;
    return (v & mask_) ^ table_[v >> width_];
  }

  CrcValue poly_;
  int width_;
  std::uint64_t mask_;
  std::array<std::uint64_t, 16> table_{};  // h x^width mod poly
};

}  // namespace vantrel
