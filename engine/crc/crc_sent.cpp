#include "crc_sent.h"

namespace vantrel {

std::optional<std::vector<std::uint8_t>> SentBytes(const CrcModel& model, CrcValue crc) {
  if (model.width % 8 != 0) return std::nullopt;
  const int count = model.width / 8;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const int shift = model.refout ? 8 * i : 8 * (count - 1 - i);
    bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> shift);
  }
  return bytes;
}

std::vector<std::uint8_t> SentBits(const CrcModel& model, CrcValue crc) {
  std::vector<std::uint8_t> bits(static_cast<std::size_t>(model.width));
  for (int i = 0; i < model.width; ++i) {
    const int shift = model.refout ? i : model.width - 1 - i;
    bits[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((crc >> shift) & 1);
  }
  return bits;
}

}  // namespace vantrel
