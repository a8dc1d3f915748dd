// A model's CRC bit by bit, with no tables: the search checks each model it
// finds on a few short frames, where building the engine's tables (and
// touching their pages) would cost more than the frames themselves.
#pragma once

#include <cstdint>
#include <span>

#include "engine/crc/crc_model.h"

namespace vantrel {

// The CRC of bytes (each byte's bits in the order refin gives) or, with
// bits, of a bit string (each element 0 or 1, in the order given); width 1
// to 64.
CrcValue SerialCrc(const CrcModel& model, std::span<const std::uint8_t> data, bool bits);

}  // namespace vantrel
