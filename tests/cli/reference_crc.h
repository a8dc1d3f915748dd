// Plain bitwise CRC-16 computations, written independently of the engine,
// to check long entries and the catalogue's check values.
#pragma once

#include <cstdint>
#include <string_view>

namespace vantrel::cli::testing {

struct CrcModel {
  std::uint16_t poly;  // unreflected
  std::uint16_t init;  // unreflected
  bool reflected;      // reflected input and output
  std::uint16_t xorout;
};

// The CRC of the bytes, in the catalogue's terms.
inline std::uint16_t Crc16(const CrcModel& m, std::string_view bytes) {
  std::uint16_t reg = m.init;
  for (const char ch : bytes) {
    const auto byte = static_cast<unsigned char>(ch);
    for (int bit = 0; bit < 8; ++bit) {
      const int in = m.reflected ? (byte >> bit) & 1 : (byte >> (7 - bit)) & 1;
      const int top = (reg >> 15) & 1;
      reg = static_cast<std::uint16_t>(reg << 1);
      if ((top ^ in) != 0) reg ^= m.poly;
    }
  }
  if (m.reflected) {
    std::uint16_t reflected = 0;
    for (int bit = 0; bit < 16; ++bit) reflected |= ((reg >> bit) & 1) << (15 - bit);
    reg = reflected;
  }
  return static_cast<std::uint16_t>(reg ^ m.xorout);
}

// The non-reflected CRC of a string of '0' and '1', one bit per character.
inline std::uint16_t ForwardBitCrc16(std::uint16_t poly, std::uint16_t init,
                                     std::string_view bits) {
  std::uint16_t reg = init;
  for (const char bit : bits) {
    const int top = (reg >> 15) & 1;
    reg = static_cast<std::uint16_t>(reg << 1);
    if ((top ^ (bit == '1' ? 1 : 0)) != 0) reg ^= poly;
  }
  return reg;
}

}  // namespace vantrel::cli::testing
