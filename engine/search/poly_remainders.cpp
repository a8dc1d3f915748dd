#include "poly_remainders.h"

#include <bit>
#include <cstddef>
#include <vector>

namespace vantrel {

// table_[h] = h x^width mod poly, from the four powers x^(width + j).
PolyRemainders::PolyRemainders(CrcValue poly, int width)
    : poly_(poly),
      width_(width),
      mask_(width == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1) {
  const auto low = static_cast<std::uint64_t>(poly) & mask_;  // x^width mod poly
  const std::uint64_t top = width == 64 ? 0 : std::uint64_t{1} << (width - 1);
  std::uint64_t power = low;
  for (int j = 0; j < 4; ++j) {
    table_[std::size_t{1} << j] = power;
    const bool carry = width == 64 ? (power >> 63) != 0 : (power & top) != 0;
    power = ((power << 1) & mask_) ^ (carry ? low : 0);
  }
  for (std::size_t h = 3; h < 16; ++h) {
    if (h & (h - 1)) table_[h] = table_[h & (h - 1)] ^ table_[h & (~h + 1)];
  }
}

// The coefficients four at a time from the top, zeros above the highest
// (which leave the remainder 0).
CrcValue PolyRemainders::Of(const Gf2Poly& s) const {
  const std::vector<std::uint64_t>& words = s.Words();
  std::uint64_t r = 0;
  for (std::size_t w = words.size(); w-- > 0;) {
    const std::uint64_t word = words[w];
    const int first = w + 1 == words.size() ? (63 - std::countl_zero(word)) / 4 : 15;
    for (int n = first; n >= 0; --n) r = Step(r, static_cast<unsigned>(word >> (4 * n)) & 15u);
  }
  return r;
}

// x^power as a top nibble with its one set bit, then power / 4 zero
// nibbles; high powers by squaring.
CrcValue PolyRemainders::PowX(std::uint64_t power) const {
  constexpr std::uint64_t kMaxStreamed = 2048;
  if (power > kMaxStreamed) return PowXMod(power, poly_, width_);
  std::uint64_t r = Step(0, 1u << (power % 4));
  for (std::uint64_t i = power / 4; i > 0; --i) r = Step(r, 0);
  return r;
}

}  // namespace vantrel
