// Random CRC models and data for the core's tests: any width, odd poly,
// any init, xorout and reflection.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/crc/crc_model.h"

namespace vantrel::testing {

// A random model of the given width (1 to 82).
inline CrcModel RandomModel(int width, std::mt19937_64& random) {
  auto value = [&] { return ((CrcValue{random()} << 64) | random()) & CrcMask(width); };
  CrcModel m;
  m.width = width;
  m.poly = value() | 1;
  m.init = value();
  m.xorout = value();
  m.refin = random() & 1;
  m.refout = random() & 1;
  return m;
}

inline std::vector<std::uint8_t> RandomBytes(std::size_t count, std::mt19937_64& random) {
  std::vector<std::uint8_t> bytes(count);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

}  // namespace vantrel::testing
