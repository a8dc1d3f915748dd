#include "hex_digits.h"

namespace vantrel {

// Whole chunks while they are all digits, a last chunk over the rest, then
// byte by byte what is left (short texts, the last digit of an odd one).
std::size_t ReadHexBytes(std::string_view text, std::uint8_t* bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  std::size_t n = 0;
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
