// The block check character of ISO 14443-A anticollision: the XOR of the
// bytes it follows. Kept behind this one function so that the checksum
// models beside the CRC ones can take its place.
#pragma once

#include <cstdint>
#include <span>

namespace vantrel {

// The XOR of the bytes.
std::uint8_t BlockCheck(std::span<const std::uint8_t> bytes);

}  // namespace vantrel
