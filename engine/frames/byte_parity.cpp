#include "byte_parity.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vantrel {
namespace {

// Up to eight bytes' parities, byte j's in bit j: each byte's bits folded
// into its bit 0, then gathered by one multiplication.
std::uint64_t WordOddOnes(const std::uint8_t* bytes, std::size_t count) {
  std::uint64_t x = 0;
  for (std::size_t j = 0; j < count; ++j) x |= std::uint64_t{bytes[j]} << (8 * j);
  x ^= x >> 4;
  x ^= x >> 2;
  x ^= x >> 1;
  // Bit 8j goes to bit 56 + j; the top byte then holds them in order.
  return ((x & 0x0101010101010101u) * 0x0102040810204080u) >> 56;
}

#if defined(__SSE2__)
// The parities of the 16 bytes at p, byte j's in bit j. The shifts of
// 16-bit lanes bring a byte only bits from above it, so each byte's bit 0
// ends as the XOR of its own eight.
std::uint64_t ChunkOddOnes(const std::uint8_t* p) {
  __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  x = _mm_xor_si128(x, _mm_srli_epi16(x, 4));
  x = _mm_xor_si128(x, _mm_srli_epi16(x, 2));
  x = _mm_xor_si128(x, _mm_srli_epi16(x, 1));
  return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_slli_epi16(x, 7))) & 0xFFFFu;
}
#endif

}  // namespace

// Whole chunks of 16, then one chunk that ends at the last byte (its
// overlap gives the same bits again); fewer than 16 bytes eight at a time.
std::uint64_t OddOnes(const std::uint8_t* bytes, std::size_t n) {
  std::uint64_t odd = 0;
#if defined(__SSE2__)
  if (n >= 16) {
    std::size_t i = 0;
    for (; i + 16 <= n; i += 16) odd |= ChunkOddOnes(bytes + i) << i;
    if (i < n) odd |= ChunkOddOnes(bytes + n - 16) << (n - 16);
    return odd;
  }
#endif
  for (std::size_t i = 0; i < n; i += 8) {
    odd |= WordOddOnes(bytes + i, n - i < 8 ? n - i : 8) << i;
  }
  return odd;
}

}  // namespace vantrel
