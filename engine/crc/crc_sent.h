// The CRC as it is sent after its frame. A check value of width w travels
// right-aligned in ceil(w / 8) bytes (the bits above w are zero), most
// significant byte first or least significant first: a CRC model's own
// order is least significant first when its refout is set. As bits, the
// width's bits go least significant first when refout is set.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "crc_model.h"

namespace vantrel {

// The order of a check value's bytes after the frame (of its bits for bit
// frames).
enum class SentOrder { kLsbFirst, kMsbFirst };

// The order in which a CRC model sends its CRC: least significant first
// when refout is set.
constexpr SentOrder NaturalOrder(const CrcModel& model) {
  return model.refout ? SentOrder::kLsbFirst : SentOrder::kMsbFirst;
}

// Bytes a check value of `width` bits takes after its frame: width / 8,
// rounded up.
constexpr std::size_t SentByteCount(int width) { return static_cast<std::size_t>((width + 7) / 8); }

// The low `width` bits of value, right-aligned in SentByteCount(width)
// bytes, in the given order.
std::vector<std::uint8_t> ValueBytes(CrcValue value, int width, SentOrder order);

// The value that SentByteCount(width) bytes carry in the given order;
// nullopt when the field has the wrong size or bits set above the width.
std::optional<CrcValue> ReadValueBytes(std::span<const std::uint8_t> field, int width,
                                       SentOrder order);

// The CRC's width / 8 bytes in the model's own order; nullopt when the
// width is not a whole number of bytes.
std::optional<std::vector<std::uint8_t>> SentBytes(const CrcModel& model, CrcValue crc);

// The CRC's width bits (each 0 or 1) in wire order.
std::vector<std::uint8_t> SentBits(const CrcModel& model, CrcValue crc);

}  // namespace vantrel
