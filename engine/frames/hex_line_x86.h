// The wide read of a short hex line kept in a register, for the files that
// go on computing with its pairs on the same registers (x86-64 with GCC or
// Clang only; the callers choose it at run time).
#pragma once

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#define VANTREL_HEX_LINE_TARGET "avx512f,avx512bw,avx512vbmi,bmi,bmi2"

namespace vantrel::hex_line {

// The hex digit values of 64 bytes (other bytes' values are left
// undefined) and the mask of the bytes that are digits. A byte is a digit
// when c - '0' is at most 9, a letter when (c | 0x20) - 'a' is at most 5,
// both unsigned.
__attribute__((target(VANTREL_HEX_LINE_TARGET))) inline __m512i Values(__m512i c,
                                                                       std::uint64_t& digits) {
  const __m512i d = _mm512_sub_epi8(c, _mm512_set1_epi8('0'));
  const __m512i l =
      _mm512_sub_epi8(_mm512_or_si512(c, _mm512_set1_epi8(0x20)), _mm512_set1_epi8('a'));
  const __mmask64 isDigit = _mm512_cmple_epu8_mask(d, _mm512_set1_epi8(9));
  const __mmask64 isLetter = _mm512_cmple_epu8_mask(l, _mm512_set1_epi8(5));
  digits = isDigit | isLetter;
  return _mm512_mask_add_epi8(d, isLetter, l, _mm512_set1_epi8(10));
}

// Reads the first min(size, 128) bytes at p (masked loads: no byte past
// p + size is touched) and returns how many lead as hex digits; pairs gets
// their pairs as bytes (first << 4 | second; a lone last digit paired with
// itself), then zeros. No branch depends on the length.
__attribute__((target(VANTREL_HEX_LINE_TARGET))) inline std::size_t Read(const unsigned char* p,
                                                                         std::size_t size,
                                                                         __m512i& pairs) {
  // Plain loads where the 128 bytes are there (all but the last lines of a
  // block), so that the next line's loads need not wait for masks made
  // from its length.
  __m512i c0;
  __m512i c1;
  if (size >= 128) {
    c0 = _mm512_loadu_si512(p);
    c1 = _mm512_loadu_si512(p + 64);
  } else {
    // The second load, masked to nothing when the line is within 64
    // bytes, is aimed at p then: p + 64 would point past the text (or be
    // an offset from no text at all).
    const std::uint64_t size1 = size > 64 ? size - 64 : 0;
    c0 = _mm512_maskz_loadu_epi8(_bzhi_u64(~0ull, size < 64 ? size : 64), p);
    c1 = _mm512_maskz_loadu_epi8(_bzhi_u64(~0ull, size1), size > 64 ? p + 64 : p);
  }
  std::uint64_t digits0 = 0;
  std::uint64_t digits1 = 0;
  const __m512i v0 = Values(c0, digits0);
  const __m512i v1 = Values(c1, digits1);
  // The second register's count added only when the first is all digits,
  // without a branch (lines either side of 64 digits are equally common).
  const std::uint64_t stop0 = _tzcnt_u64(~digits0);
  const std::uint64_t n = stop0 + (_tzcnt_u64(~digits1) & (0 - (stop0 >> 6)));
  const std::uint64_t n1 = n > 64 ? n - 64 : 0;
  // The values past the stop cleared; each 16-bit lane's pair by one
  // multiply-add, and the pairs' low bytes gathered from both registers.
  const __m512i pair = _mm512_set1_epi16(0x0110);
  const __m512i w0 = _mm512_maddubs_epi16(_mm512_maskz_mov_epi8(_bzhi_u64(~0ull, n), v0), pair);
  const __m512i w1 = _mm512_maddubs_epi16(_mm512_maskz_mov_epi8(_bzhi_u64(~0ull, n1), v1), pair);
  const __m512i evens = _mm512_set_epi8(
      126, 124, 122, 120, 118, 116, 114, 112, 110, 108, 106, 104, 102, 100, 98, 96, 94, 92, 90, 88,
      86, 84, 82, 80, 78, 76, 74, 72, 70, 68, 66, 64, 62, 60, 58, 56, 54, 52, 50, 48, 46, 44, 42,
      40, 38, 36, 34, 32, 30, 28, 26, 24, 22, 20, 18, 16, 14, 12, 10, 8, 6, 4, 2, 0);
  const __m512i bytes = _mm512_permutex2var_epi8(w0, evens, w1);
  // A lone last digit went in as its pair's high half: it is its low half
  // too.
  const __m512i doubled =
      _mm512_or_si512(bytes, _mm512_and_si512(_mm512_srli_epi16(bytes, 4), _mm512_set1_epi8(15)));
  pairs = _mm512_mask_blend_epi8((n & 1) << (n / 2 & 63), bytes, doubled);
  return n;
}

}  // namespace vantrel::hex_line
