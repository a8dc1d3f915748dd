#include "hex_line.h"

#include "engine/wide_registers.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VANTREL_HEX_LINE 1
#endif

namespace vantrel {

#if VANTREL_HEX_LINE
#define VANTREL_AVX512BW __attribute__((target("avx512f,avx512bw,bmi,bmi2")))

namespace {

// The hex digit values of 64 bytes (other bytes' values are left
// undefined) and the mask of the bytes that are digits. A byte is a digit
// when c - '0' is at most 9, a letter when (c | 0x20) - 'a' is at most 5,
// both unsigned.
VANTREL_AVX512BW inline __m512i Values(__m512i c, std::uint64_t& digits) {
  const __m512i d = _mm512_sub_epi8(c, _mm512_set1_epi8('0'));
  const __m512i l =
      _mm512_sub_epi8(_mm512_or_si512(c, _mm512_set1_epi8(0x20)), _mm512_set1_epi8('a'));
  const __mmask64 isDigit = _mm512_cmple_epu8_mask(d, _mm512_set1_epi8(9));
  const __mmask64 isLetter = _mm512_cmple_epu8_mask(l, _mm512_set1_epi8(5));
  digits = isDigit | isLetter;
  return _mm512_mask_add_epi8(d, isLetter, l, _mm512_set1_epi8(10));
}

// The 32 pairs of the 64 digit values v (first << 4 | second), by one
// multiply-add and one narrowing.
VANTREL_AVX512BW inline __m256i Pairs(__m512i v) {
  // (The masked narrowing: GCC 12 warns of the plain one's undefined source.)
  return _mm512_maskz_cvtepi16_epi8(~__mmask32{0},
                                    _mm512_maddubs_epi16(v, _mm512_set1_epi16(0x0110)));
}

}  // namespace

bool CpuHasHexLine() {
  static const bool has =
      kWideRegistersUsable && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("bmi2");
  return has;
}

// Masked loads read only the line's bytes; the stop is the first byte of
// neither mask, and the values past it are cleared before pairing. No
// branch depends on the length.
VANTREL_AVX512BW std::size_t ReadHexLine(const unsigned char* p, std::size_t size,
                                         std::uint8_t* pairs) {
  const std::uint64_t size1 = size > 64 ? size - 64 : 0;
  const __m512i c0 = _mm512_maskz_loadu_epi8(_bzhi_u64(~0ull, size < 64 ? size : 64), p);
  const __m512i c1 = _mm512_maskz_loadu_epi8(_bzhi_u64(~0ull, size1 < 64 ? size1 : 64), p + 64);
  std::uint64_t digits0 = 0;
  std::uint64_t digits1 = 0;
  const __m512i v0 = Values(c0, digits0);
  const __m512i v1 = Values(c1, digits1);
  const std::uint64_t stop0 = _tzcnt_u64(~digits0);
  const std::uint64_t n = stop0 + (stop0 == 64 ? _tzcnt_u64(~digits1) : 0);
  const std::uint64_t n1 = n > 64 ? n - 64 : 0;
  const __m512i kept0 = _mm512_maskz_mov_epi8(_bzhi_u64(~0ull, n), v0);
  const __m512i kept1 = _mm512_maskz_mov_epi8(_bzhi_u64(~0ull, n1), v1);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(pairs), Pairs(kept0));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(pairs + 32), Pairs(kept1));
  // A lone last digit went in as its pair's high half: it is its low half
  // too.
  std::uint8_t& last = pairs[n / 2 < 64 ? n / 2 : 63];
  last = static_cast<std::uint8_t>(last | ((last >> 4) & (0u - (n & 1))));
  return n;
}

#else

bool CpuHasHexLine() { return false; }

std::size_t ReadHexLine(const unsigned char*, std::size_t, std::uint8_t*) { return 0; }

#endif

}  // namespace vantrel
