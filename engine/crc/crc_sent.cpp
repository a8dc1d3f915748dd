/*
 * Lays a check value out as bytes or bits to follow a frame and reads the bytes back, in an order
 * set by refout or by the caller.
 */
#include "crc_sent.h"

namespace vantrel {

std::vector<std::uint8_t> ValueBytes(CrcValue value, int width, SentOrder order) {
  const std::size_t count = SentByteCount(width);
  value &= CrcMask(width);
  std::vector<std::uint8_t> bytes(count);
  for (std::size_t i = 0; i < count; ++i) {
    // Width 12, value 0xABC: least significant first gives BC 0A, most significant first 0A BC.
    const std::size_t shift = order == SentOrder::kLsbFirst ? 8 * i : 8 * (count - 1 - i);
    bytes[i] = static_cast<std::uint8_t>(value >> shift);
  }
  return bytes;
}

std::optional<CrcValue> ReadValueBytes(std::span<const std::uint8_t> field, int width,
                                       SentOrder order) {
  const std::size_t count = SentByteCount(width);
  if (field.size() != count) return std::nullopt;
  CrcValue value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // Takes the most significant byte first in either order, so one shift serves both.
    const std::size_t index = order == SentOrder::kMsbFirst ? i : count - 1 - i;
    value = (value << 8) | field[index];
  }
  // Set padding bits refuse the field, as 0x1ABC does at width 12.
  if (value & ~CrcMask(width)) return std::nullopt;
  return value;
}

std::optional<std::vector<std::uint8_t>> SentBytes(const CrcModel& model, CrcValue crc) {
  if (model.width % 8 != 0) return std::nullopt;
  return ValueBytes(crc, model.width, NaturalOrder(model));
}

std::vector<std::uint8_t> SentBits(const CrcModel& model, CrcValue crc) {
  std::vector<std::uint8_t> bits(static_cast<std::size_t>(model.width));
  for (int i = 0; i < model.width; ++i) {
    // At width 3 with refout set, 0b110 goes out as 0, 1, 1.
    const int shift = model.refout ? i : model.width - 1 - i;
    bits[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((crc >> shift) & 1);
  }
  return bits;
}

}  // namespace vantrel
