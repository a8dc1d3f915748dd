#include "serial_crc.h"

namespace vantrel {

// The register unreflected, its top bit out against each bit fed; refout
// and xorout at the end.
CrcValue SerialCrc(const CrcModel& model, std::span<const std::uint8_t> data, bool bits) {
  const int w = model.width;
  const CrcValue mask = CrcMask(w);
  const CrcValue poly = model.poly & mask;
  CrcValue reg = model.init & mask;
  auto feed = [&](unsigned bit) {
    const unsigned out = static_cast<unsigned>(reg >> (w - 1)) & 1u;
    reg = (reg << 1) & mask;
    if (out != bit) reg ^= poly;
  };
  for (const std::uint8_t unit : data) {
    if (bits) {
      feed(unit & 1u);
      continue;
    }
    for (int b = 0; b < 8; ++b) feed((unit >> (model.refin ? b : 7 - b)) & 1u);
  }
  if (model.refout) reg = Reflect(reg, w);
  return reg ^ (model.xorout & mask);
}

}  // namespace vantrel
