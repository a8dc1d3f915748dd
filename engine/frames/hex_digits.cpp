#include "hex_digits.h"

#include <cstring>

namespace vantrel {

// Whole chunks while they are all digits, then byte by byte.
std::size_t ReadHexBytes(std::string_view text, std::uint8_t* bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  std::size_t n = 0;
  std::array<std::uint8_t, kHexChunk> values;
  std::array<std::uint8_t, 8> pairs;
  while (kHexChunk > 1 && n + kHexChunk <= size) {
    const std::size_t taken = ReadHexChunk(p + n, values.data(), pairs.data());
    std::memcpy(bytes + n / 2, pairs.data(), taken / 2);
    if (taken != kHexChunk) return n + taken;
    n += kHexChunk;
  }
  for (; n + 1 < size; n += 2) {
    const int high = kHexDigitOfByte[p[n]];
    if (high < 0) return n;
    const int low = kHexDigitOfByte[p[n + 1]];
    if (low < 0) return n + 1;
    bytes[n / 2] = static_cast<std::uint8_t>(high << 4 | low);
  }
  if (n < size && kHexDigitOfByte[p[n]] < 0) return n;
  return size;
}

}  // namespace vantrel
