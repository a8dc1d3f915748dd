#include "every_poly.h"

#include <array>
#include <cstdint>

namespace vantrel {
namespace {

// The multiple's coefficients as bytes, highest first, padded with zero
// coefficients at the top to whole bytes.
std::vector<std::uint8_t> TopFirstBytes(const Gf2Poly& g) {
  const int bits = g.Degree() + 1;
  const std::size_t count = static_cast<std::size_t>((bits + 7) / 8);
  std::vector<std::uint8_t> bytes(count);
  const std::vector<std::uint64_t>& words = g.Words();
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t low = 8 * (count - 1 - i);  // power of the byte's lowest coefficient
    bytes[i] = static_cast<std::uint8_t>(words[low / 64] >> (low % 64));
  }
  return bytes;
}

}  // namespace

std::vector<std::vector<CrcValue>> PolysDividing(std::span<const Gf2Poly> multiples, int width) {
  std::vector<std::vector<std::uint8_t>> bytes;
  for (const Gf2Poly& g : multiples) bytes.push_back(TopFirstBytes(g));
  std::vector<std::vector<CrcValue>> out(multiples.size());
  const std::uint32_t mask = (std::uint32_t{1} << width) - 1;
  const std::uint32_t top = std::uint32_t{1} << width;
  const std::uint32_t middles = width == 1 ? 1 : std::uint32_t{1} << (width - 1);
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t m = 0; m < middles; ++m) {
    const std::uint32_t low = width == 1 ? 1 : (m << 1) | 1;  // the poly without x^width
    // table[h] = h x^width mod poly, built from the eight powers.
    std::uint32_t power = low;  // x^width mod poly
    for (int j = 0; j < 8; ++j) {
      table[std::size_t{1} << j] = power;
      power <<= 1;
      if (power & top) power ^= top | low;
    }
    for (std::size_t h = 3; h < 256; ++h) {
      if (h & (h - 1)) table[h] = table[h & (h - 1)] ^ table[h & (~h + 1)];
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      std::uint32_t r = 0;
      for (std::uint8_t b : bytes[i]) {
        r = (r << 8) | b;
        r = (r & mask) ^ table[r >> width];
      }
      if (r == 0) out[i].push_back(CrcValue{top | low});
    }
  }
  return out;
}

}  // namespace vantrel
