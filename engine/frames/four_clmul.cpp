#include "four_clmul.h"

#include "hex_line.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include "hex_line_x86.h"
#define VANTREL_FOUR_CLMUL 1
#endif

namespace vantrel {
namespace {

// x^k mod p for k from low to high (low may be negative: p has a constant
// term, so x has an inverse), as 16-bit remainders; p without its x^16.
std::array<std::uint16_t, 2 * 512 + 1> PowersOfX(std::uint16_t p) {
  std::array<std::uint16_t, 2 * 512 + 1> powers{};
  constexpr int kZero = 512;
  powers[kZero] = 1;
  for (int k = 1; k <= 512; ++k) {
    const unsigned r = powers[kZero + k - 1];
    powers[kZero + k] = static_cast<std::uint16_t>((r << 1) ^ ((r & 0x8000u) ? p : 0u));
  }
  // r / x: r + x^16 + p is divisible by x when r's constant term is set.
  for (int k = 1; k <= 512; ++k) {
    unsigned r = powers[kZero - k + 1];
    if (r & 1u) r ^= 0x10000u | p;
    powers[kZero - k] = static_cast<std::uint16_t>(r >> 1);
  }
  return powers;
}

// floor(x^64 / (x^16 + p)) by long division, 49 bits: the dividend's bits
// from the top shifted into the remainder, the divisor taken away at each
// place where the remainder reaches x^16.
std::uint64_t QuotientOfX64(std::uint16_t p) {
  std::uint64_t quotient = 0;
  unsigned remainder = 0;
  for (int bit = 64; bit >= 0; --bit) {
    remainder = (remainder << 1) | (bit == 64 ? 1u : 0u);
    if (remainder & 0x10000u) {
      remainder ^= 0x10000u | p;
      quotient |= std::uint64_t{1} << bit;
    }
  }
  return quotient;
}

}  // namespace

// Each register's powers of x for every length, and its constants for the
// last fold and the reduction; all from its poly, at construction.
FourClmul::FourClmul(const std::array<Register16Poly, 4>& registers) {
  for (std::size_t v = 0; v < 4; ++v) {
    const std::uint16_t p = registers[v].poly;
    reflected_[v] = registers[v].reflected ? 0xFF : 0;
    if (registers[v].reflected) reflectedLanes_ |= static_cast<std::uint8_t>(3u << 2 * v);
    const auto powers = PowersOfX(p);
    for (std::size_t count = 0; count <= kBytes; ++count) {
      for (std::size_t j = 0; j < 8; ++j) {
        const int k = 16 + 8 * static_cast<int>(count) - 64 * static_cast<int>(j + 1);
        powers_[v][count][j] = powers[static_cast<std::size_t>(512 + k)];
      }
    }
    x64_[2 * v] = powers[512 + 64];
    quotient_[2 * v] = QuotientOfX64(p);
    poly_[2 * v] = 0x10000u | p;
  }
}

#if VANTREL_FOUR_CLMUL
#define VANTREL_CLMUL512 __attribute__((target(VANTREL_HEX_LINE_TARGET ",vpclmulqdq,gfni")))

bool FourClmul::OnThisCpu() {
  // The wide read's instructions, and the multiplication's besides.
  static const bool has =
      CpuHasHexLine() && __builtin_cpu_supports("vpclmulqdq") && __builtin_cpu_supports("gfni");
  return has;
}

namespace {

// Four 128-bit lanes of a and b as the selector picks them (the masked
// form: GCC 12 warns of the plain one's undefined source).
template <int kSelect>
VANTREL_CLMUL512 inline __m512i Lanes(__m512i a, __m512i b) {
  return _mm512_maskz_shuffle_i64x2(0xFF, a, b, kSelect);
}

}  // namespace

// Each register's data (its bytes bit-reversed where it is reflected: a
// reflected CRC is the reflection of the plain CRC of those bytes), its
// eight parts times their powers of x, summed into its lane; then one
// fold of the lanes' top halves and a Barrett reduction in all four lanes
// at once.
VANTREL_CLMUL512 __attribute__((always_inline)) inline std::uint64_t FourClmul::ReadLine(
    const unsigned char* p, std::size_t size, std::size_t& digits) const {
  __m512i data;
  digits = hex_line::Read(p, size, data);
  const std::size_t count = (digits + 1) / 2;
  // Each 8-byte part as a big-endian number: the first byte's top bit is
  // the highest power.
  const __m512i swap =
      _mm512_set_epi8(8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13,
                      14, 15, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4,
                      5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7);
  const __m512i reverseBits = _mm512_set1_epi64(0x8040201008040201);
  const __m512i plain = _mm512_shuffle_epi8(data, swap);
  const __m512i reversed = _mm512_gf2p8affine_epi64_epi8(plain, reverseBits, 0);
  __m512i sums[4];
  for (std::size_t v = 0; v < 4; ++v) {
    const __m512i x = _mm512_mask_blend_epi64(reflected_[v], plain, reversed);
    const __m512i k = _mm512_loadu_si512(powers_[v][count].data());
    sums[v] = _mm512_xor_si512(_mm512_clmulepi64_epi128(x, k, 0x00),
                               _mm512_clmulepi64_epi128(x, k, 0x11));
  }
  // Register v's four lanes summed into lane v.
  const __m512i a = _mm512_xor_si512(Lanes<0x44>(sums[0], sums[1]), Lanes<0xEE>(sums[0], sums[1]));
  const __m512i b = _mm512_xor_si512(Lanes<0x44>(sums[2], sums[3]), Lanes<0xEE>(sums[2], sums[3]));
  const __m512i sum = _mm512_xor_si512(Lanes<0x88>(a, b), Lanes<0xDD>(a, b));
  // Below 79 bits: the top 15 times x^64 mod poly, added to the low 64.
  const __m512i low =
      _mm512_xor_si512(sum, _mm512_clmulepi64_epi128(sum, _mm512_loadu_si512(x64_.data()), 0x01));
  // low mod poly = low + floor(floor(low / x^16) * quotient / x^48) * poly.
  const __m512i estimate = _mm512_clmulepi64_epi128(_mm512_maskz_srli_epi64(0xFF, low, 16),
                                                    _mm512_loadu_si512(quotient_.data()), 0x00);
  const __m512i q = _mm512_bsrli_epi128(estimate, 6);
  __m512i crc =
      _mm512_xor_si512(low, _mm512_clmulepi64_epi128(q, _mm512_loadu_si512(poly_.data()), 0x00));
  // A reflected register is the 16-bit reflection: bits reversed in each
  // byte and the two bytes swapped.
  const __m512i swapPair =
      _mm512_set_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 0, 1, 15, 14, 13, 12, 11, 10,
                      9, 8, 7, 6, 5, 4, 3, 2, 0, 1, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2,
                      0, 1, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 0, 1);
  const __m512i reflected =
      _mm512_shuffle_epi8(_mm512_gf2p8affine_epi64_epi8(crc, reverseBits, 0), swapPair);
  crc = _mm512_mask_blend_epi64(reflectedLanes_, crc, reflected);
  // The low 16 bits of each lane, side by side.
  const __m512i pick = _mm512_set_epi16(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                        0, 0, 0, 0, 0, 0, 0, 0, 24, 16, 8, 0);
  return static_cast<std::uint64_t>(_mm_cvtsi128_si64(
      _mm512_maskz_extracti32x4_epi32(0xF, _mm512_permutexvar_epi16(pick, crc), 0)));
}

VANTREL_CLMUL512 std::uint64_t FourClmul::Line(const unsigned char* p, std::size_t size,
                                               std::size_t& digits) const {
  return ReadLine(p, size, digits);
}

// One line after another in one call: the constants stay in registers and
// the next line's read need not wait for this line's registers.
VANTREL_CLMUL512 std::size_t FourClmul::Lines(const unsigned char* p, std::size_t size,
                                              std::size_t max, std::uint32_t* digits,
                                              std::uint64_t* registers) const {
  std::size_t lines = 0;
  std::size_t at = 0;
  while (lines < max) {
    std::size_t n = 0;
    const std::uint64_t found = ReadLine(p + at, size - at, n);
    if (n == 0 || n >= size - at || p[at + n] != '\n') break;
    digits[lines] = static_cast<std::uint32_t>(n);
    registers[lines] = found;
    ++lines;
    at += n + 1;
  }
  return lines;
}

#else

bool FourClmul::OnThisCpu() { return false; }

std::uint64_t FourClmul::Line(const unsigned char*, std::size_t, std::size_t& digits) const {
  digits = 0;
  return 0;
}

std::size_t FourClmul::Lines(const unsigned char*, std::size_t, std::size_t, std::uint32_t*,
                             std::uint64_t*) const {
  return 0;
}

#endif

}  // namespace vantrel
