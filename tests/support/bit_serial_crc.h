// The plain bit-serial CRC of any model: the register held unreflected (the
// catalogue's view) and shifted left one data bit at a time. The yardstick
// of the table-driven core in the tests and the fuzz targets.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/crc/crc_model.h"

namespace vantrel::bitserial {

// One data bit into an unreflected register of the model's width.
inline CrcValue ShiftBit(const CrcModel& m, CrcValue reg, unsigned bit) {
  const unsigned top = static_cast<unsigned>(reg >> (m.width - 1)) & 1u;
  reg = (reg << 1) & CrcMask(m.width);
  return (top ^ bit) ? reg ^ m.poly : reg;
}

// The register after the bits (each 0 or 1) in the order given, from `reg`.
inline CrcValue FeedBits(const CrcModel& m, CrcValue reg, std::span<const std::uint8_t> bits) {
  for (std::uint8_t bit : bits) reg = ShiftBit(m, reg, bit & 1u);
  return reg;
}

// The bits of bytes in the order the model feeds them: least significant
// first when refin is set.
inline std::vector<std::uint8_t> BitsOfBytes(const CrcModel& m,
                                             std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t> bits;
  for (std::uint8_t byte : bytes) {
    for (int i = 0; i < 8; ++i) bits.push_back((byte >> (m.refin ? i : 7 - i)) & 1);
  }
  return bits;
}

// The CRC value of a finished register: refout, then xorout.
inline CrcValue Finish(const CrcModel& m, CrcValue reg) {
  return (m.refout ? Reflect(reg, m.width) : reg) ^ m.xorout;
}

inline CrcValue OfBits(const CrcModel& m, std::span<const std::uint8_t> bits) {
  return Finish(m, FeedBits(m, m.init, bits));
}

inline CrcValue OfBytes(const CrcModel& m, std::span<const std::uint8_t> bytes) {
  return OfBits(m, BitsOfBytes(m, bytes));
}

// A 16-bit model with reflection on both sides or neither, as the window's
// variants and its catalogue name them.
inline CrcModel Model16(std::uint16_t poly, std::uint16_t init, bool reflected,
                        std::uint16_t xorout) {
  CrcModel m;
  m.width = 16;
  m.poly = poly;
  m.init = init;
  m.refin = m.refout = reflected;
  m.xorout = xorout;
  return m;
}

}  // namespace vantrel::bitserial
