#include "hex_digits.h"

#include "engine/wide_registers.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VANTREL_WIDE_HEX 1
#endif

namespace vantrel {
namespace {

#if VANTREL_WIDE_HEX
constexpr std::size_t kWideHexChunk = 32;

// Whether the CPU has the 32-byte lanes of AVX2; asked once.
bool CpuHasWideHex() {
  static const bool has = kWideRegistersUsable && __builtin_cpu_supports("avx2");
  return has;
}

// ReadHexChunk on 32-byte lanes, chunk after chunk while they are all
// digits: the pairs of p[0, n) to bytes for the n returned, a multiple of
// 32, with stopped set and n the stop's index when a byte in the next
// chunk is no digit. Each pair is made as first * 16 + second by one
// multiply-add.
__attribute__((target("avx2"))) std::size_t ReadWideHex(const unsigned char* p, std::size_t size,
                                                        std::uint8_t* bytes, bool& stopped) {
  std::size_t n = 0;
  for (; n + kWideHexChunk <= size; n += kWideHexChunk) {
    const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + n));
    const __m256i d = _mm256_sub_epi8(c, _mm256_set1_epi8('0'));
    const __m256i isDigit = _mm256_cmpeq_epi8(_mm256_min_epu8(d, _mm256_set1_epi8(9)), d);
    const __m256i l =
        _mm256_sub_epi8(_mm256_or_si256(c, _mm256_set1_epi8(0x20)), _mm256_set1_epi8('a'));
    const __m256i isLetter = _mm256_cmpeq_epi8(_mm256_min_epu8(l, _mm256_set1_epi8(5)), l);
    const __m256i value = _mm256_blendv_epi8(d, _mm256_add_epi8(l, _mm256_set1_epi8(10)), isLetter);
    const __m256i pair = _mm256_maddubs_epi16(value, _mm256_set1_epi16(0x0110));
    // Each 128-bit lane packs its own 8 pairs: the lanes' low halves joined.
    const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(pair, pair), 0x08);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + n / 2), _mm256_castsi256_si128(packed));
    const auto taken =
        static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_or_si256(isDigit, isLetter)));
    if (taken != 0xFFFFFFFFu) {
      stopped = true;
      return n + static_cast<std::size_t>(__builtin_ctz(~taken));
    }
  }
  stopped = false;
  return n;
}
#endif

}  // namespace

// Whole 32-byte chunks while they are all digits where the CPU has the
// lanes (a typical frame's line in two or three), then whole chunks, a last
// chunk over the rest, then byte by byte what is left (short texts, the
// last digit of an odd one).
std::size_t ReadHexBytes(std::string_view text, std::uint8_t* bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  std::size_t n = 0;
#if VANTREL_WIDE_HEX
  if (size >= kWideHexChunk && CpuHasWideHex()) {
    bool stopped = false;
    n = ReadWideHex(p, size, bytes, stopped);
    if (stopped) return n;
  }
#endif
  std::array<std::uint8_t, kHexChunk> values;
  while (kHexChunk > 1 && n + kHexChunk <= size) {
    const std::size_t taken = ReadHexChunk(p + n, values.data(), bytes + n / 2);
    if (taken != kHexChunk) return n + taken;
    n += kHexChunk;
  }
  // The rest as one more chunk that ends at the text's end (one short of it
  // for an odd length, so that its pairs start at an even place); the
  // digits it reads again give the same bytes again.
  if (kHexChunk > 1 && n < size && size >= kHexChunk) {
    const std::size_t at = (size - kHexChunk) & ~std::size_t{1};
    const std::size_t taken = ReadHexChunk(p + at, values.data(), bytes + at / 2);
    if (taken != kHexChunk) return at + taken;
    n = at + kHexChunk;
  }
  for (; n + 1 < size; n += 2) {
    const int high = kHexByteValues[p[n]];
    if (high < 0) return n;
    const int low = kHexByteValues[p[n + 1]];
    if (low < 0) return n + 1;
    bytes[n / 2] = static_cast<std::uint8_t>(high << 4 | low);
  }
  if (n < size && kHexByteValues[p[n]] < 0) return n;
  return size;
}

}  // namespace vantrel
