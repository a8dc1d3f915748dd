#include "decimal_field.h"

#include <bit>
#include <charconv>

namespace vantrel::cli {
namespace {

// The eight decimal digits of v (below 10^8) as values 0 to 9, the first
// digit in the lowest byte: v split into two halves of four digits in
// 32-bit lanes, each into two pairs in 16-bit lanes, each pair into two
// digits in bytes. The divisions are multiplications exact for these
// ranges (x * 10486 >> 20 is x / 100 below 43 699, x * 103 >> 10 is x / 10
// below 179), and no lane's product reaches the next lane's kept bits.
std::uint64_t EightDigits(std::uint32_t v) {
  const std::uint64_t halves = v / 10000 | std::uint64_t{v % 10000} << 32;
  const std::uint64_t high = ((halves * 10486) >> 20) & 0x0000007F0000007Fu;
  const std::uint64_t pairs = high | (halves - high * 100) << 16;
  const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000Fu;
  return tens | (pairs - tens * 10) << 8;
}

// The word's eight bytes at p, its lowest first (one store where the
// machine is little-endian).
void StoreLowFirst(char* p, std::uint64_t word) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<char>(word >> (8 * i));
}

}  // namespace

char* WriteRightTen(char* p, std::uint64_t value) {
  constexpr std::uint64_t kTen = 10'000'000'000u;
  if (value >= kTen) return std::to_chars(p, p + 20, value).ptr;
  const auto top = static_cast<std::uint32_t>(value / 100'000'000u);
  const std::uint64_t low = EightDigits(static_cast<std::uint32_t>(value % 100'000'000u));
  p[0] = static_cast<char>('0' + top / 10);
  p[1] = static_cast<char>('0' + top % 10);
  // Leading zeros become spaces, the last digit staying: those of the top
  // pair, and below a top of 0 those of the low word, whose first nonzero
  // byte is its first digit that is not 0.
  std::uint64_t blank = 0;
  if (top < 10) p[0] = ' ';
  if (top == 0) {
    p[1] = ' ';
    const int zeros = std::countr_zero(low | std::uint64_t{1} << 56) / 8;
    blank = (std::uint64_t{1} << (8 * zeros)) - 1;
  }
  const std::uint64_t digits = low + 0x3030303030303030u;
  StoreLowFirst(p + 2, (digits & ~blank) | (0x2020202020202020u & blank));
  return p + 10;
}

}  // namespace vantrel::cli
