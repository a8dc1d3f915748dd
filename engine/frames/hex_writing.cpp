#include "hex_writing.h"

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/ascii_text.h"

namespace vantrel {
namespace {

// The bytes' digits from the table, four bytes' digits stored at once.
char* WritePairs(char* p, const std::uint8_t* b, std::size_t n) {
  const std::uint8_t* end = b + n;
  for (; end - b >= 4; b += 4, p += 8) {
    char digits[8];
    std::memcpy(digits, kHexPairText[b[0]].data(), 2);
    std::memcpy(digits + 2, kHexPairText[b[1]].data(), 2);
    std::memcpy(digits + 4, kHexPairText[b[2]].data(), 2);
    std::memcpy(digits + 6, kHexPairText[b[3]].data(), 2);
    std::memcpy(p, digits, 8);
  }
  for (; b != end; ++b, p += 2) std::memcpy(p, kHexPairText[*b].data(), 2);
  return p;
}

#if defined(__SSE2__)
// The digits of 16 nibble values (0 to 15): '0' + v, and 7 more past 9
// to reach 'A'.
__m128i NibbleDigits(__m128i v) {
  const __m128i letter = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(9)), _mm_set1_epi8(7));
  return _mm_add_epi8(_mm_add_epi8(v, _mm_set1_epi8('0')), letter);
}

// The 32 digits of the 16 bytes at b, written at p: each byte's high and
// low nibble side by side.
void WriteChunk(char* p, const std::uint8_t* b) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
  const __m128i low = _mm_and_si128(bytes, _mm_set1_epi8(0x0F));
  const __m128i high = _mm_and_si128(_mm_srli_epi16(bytes, 4), _mm_set1_epi8(0x0F));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), NibbleDigits(_mm_unpacklo_epi8(high, low)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16), NibbleDigits(_mm_unpackhi_epi8(high, low)));
}

// The 16 digits of the 8 bytes at b, written at p.
void WriteHalfChunk(char* p, const std::uint8_t* b) {
  const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b));
  const __m128i low = _mm_and_si128(bytes, _mm_set1_epi8(0x0F));
  const __m128i high = _mm_and_si128(_mm_srli_epi16(bytes, 4), _mm_set1_epi8(0x0F));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), NibbleDigits(_mm_unpacklo_epi8(high, low)));
}
#endif

}  // namespace

// Whole chunks of 16 bytes, then one more chunk that ends at the last byte
// (its overlap written again with the same digits); 8 to 15 bytes as two
// overlapping halves; fewer from the table.
char* WriteHexDigits(char* out, const std::uint8_t* bytes, std::size_t n) {
#if defined(__SSE2__)
  if (n >= 16) {
    std::size_t i = 0;
    for (; i + 16 <= n; i += 16) WriteChunk(out + 2 * i, bytes + i);
    if (i < n) WriteChunk(out + 2 * (n - 16), bytes + n - 16);
    return out + 2 * n;
  }
  if (n >= 8) {
    WriteHalfChunk(out, bytes);
    WriteHalfChunk(out + 2 * (n - 8), bytes + n - 8);
    return out + 2 * n;
  }
#endif
  return WritePairs(out, bytes, n);
}

}  // namespace vantrel
