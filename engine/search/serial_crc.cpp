#include "serial_crc.h"

namespace vantrel {

// The register unreflected, on one word, its top bit out against each bit
// fed; refout and xorout at the end.
CrcValue SerialCrc(const CrcModel& model, std::span<const std::uint8_t> data, bool bits) {
  const int w = model.width;
  const auto mask = static_cast<std::uint64_t>(CrcMask(w));
  const auto poly = static_cast<std::uint64_t>(model.poly) & mask;
  auto reg = static_cast<std::uint64_t>(model.init) & mask;
  auto feed = [&](std::uint64_t bit) {
    const std::uint64_t out = ((reg >> (w - 1)) ^ bit) & 1u;
    reg = ((reg << 1) & mask) ^ (poly & (0 - out));
  };
  for (const std::uint8_t unit : data) {
    if (bits) {
      feed(unit);
      continue;
    }
    for (int b = 0; b < 8; ++b) feed(static_cast<std::uint64_t>(unit >> (model.refin ? b : 7 - b)));
  }
  CrcValue value = reg;
  if (model.refout) value = Reflect(value, w);
  return value ^ (model.xorout & mask);
}

}  // namespace vantrel
