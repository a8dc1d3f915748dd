// The CRC as it is sent after its frame: as bytes, least significant first
// when the model's refout is set and most significant first otherwise; as
// bits, least significant first when refout is set.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "crc_model.h"

namespace vantrel {

// The CRC's width / 8 bytes in wire order; nullopt when the width is not a
// whole number of bytes.
std::optional<std::vector<std::uint8_t>> SentBytes(const CrcModel& model, CrcValue crc);

// The CRC's width bits (each 0 or 1) in wire order.
std::vector<std::uint8_t> SentBits(const CrcModel& model, CrcValue crc);

}  // namespace vantrel
