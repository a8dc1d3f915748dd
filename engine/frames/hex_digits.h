// Hex digits read a chunk at a time: 16 bytes classified, valued and
// paired on vector instructions where the CPU has 16-byte lanes (SSE2 on
// every x86-64), one byte at a time elsewhere; ReadHexBytes takes 32 at a
// time where the CPU has AVX2 (chosen at run time; not on Windows). The
// one place that knows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/entry_characters.h"

namespace vantrel {

#if defined(__SSE2__)
inline constexpr std::size_t kHexChunk = 16;

// The digit values of the 16 bytes at p, written to out, their 8 pairs as
// bytes to pairs, and how many of them lead as hex digits (16 when all
// are). A byte is a digit when c - '0' is at most 9, a letter when
// (c | 0x20) - 'a' is at most 5, both unsigned.
inline std::size_t ReadHexChunk(const unsigned char* p, std::uint8_t* out, std::uint8_t* pairs) {
  const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i d = _mm_sub_epi8(c, _mm_set1_epi8('0'));
  const __m128i isDigit = _mm_cmpeq_epi8(_mm_min_epu8(d, _mm_set1_epi8(9)), d);
  const __m128i l = _mm_sub_epi8(_mm_or_si128(c, _mm_set1_epi8(0x20)), _mm_set1_epi8('a'));
  const __m128i isLetter = _mm_cmpeq_epi8(_mm_min_epu8(l, _mm_set1_epi8(5)), l);
  const __m128i value = _mm_or_si128(_mm_and_si128(isDigit, d),
                                     _mm_and_si128(isLetter, _mm_add_epi8(l, _mm_set1_epi8(10))));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), value);
  // Each 16-bit lane holds a pair, its first digit low: first << 4 | second.
  const __m128i pair = _mm_or_si128(_mm_slli_epi16(_mm_and_si128(value, _mm_set1_epi16(0xFF)), 4),
                                    _mm_srli_epi16(value, 8));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(pairs), _mm_packus_epi16(pair, pair));
  const auto taken = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(isDigit, isLetter)));
  return static_cast<std::size_t>(__builtin_ctz(~taken));
}
#else
inline constexpr std::size_t kHexChunk = 1;

// One byte at a time where the CPU has no 16-byte lanes; the pairs are
// made afterwards.
inline std::size_t ReadHexChunk(const unsigned char* p, std::uint8_t* out, std::uint8_t*) {
  const int value = kHexByteValues[*p];
  *out = static_cast<std::uint8_t>(value);
  return value >= 0 ? 1 : 0;
}
#endif

// The bytes of a text of hex digits in pairs, either case: writes the
// pairs before the first other character to bytes (which has room for
// text.size() / 2; what follows those pairs there may be overwritten) and
// returns that character's index, text.size() when every character is a
// digit. A lone last digit is left to the caller.
std::size_t ReadHexBytes(std::string_view text, std::uint8_t* bytes);

}  // namespace vantrel
