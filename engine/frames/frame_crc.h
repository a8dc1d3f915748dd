// A frame that carries its CRC: the CRC appended in wire order, and a
// frame's trailing CRC checked against its data, in either byte order.
// A frame is a run of units: bytes in byte entry, bits (0 or 1) in bit
// entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "checksum.h"
#include "engine/crc/crc_engine.h"

namespace vantrel {

// Units the model's CRC takes at the end of a frame: width / 8 bytes, or
// width bits; 0 when the width is not whole bytes in byte entry.
inline std::size_t CrcUnits(const CrcModel& model, bool bitEntry) {
  if (bitEntry) return static_cast<std::size_t>(model.width);
  return model.width % 8 == 0 ? static_cast<std::size_t>(model.width / 8) : 0;
}

// The CRC of a frame's data, over bytes or over bits.
CrcValue DataCrc(const CrcEngine& engine, std::span<const std::uint8_t> data, bool bitEntry);

// The same from the engine's start register, taken once for many frames.
CrcValue DataCrc(const CrcEngine& engine, CrcValue start, std::span<const std::uint8_t> data,
                 bool bitEntry);

// The CRC of the data as sent after it; nullopt when the width has no byte
// form in byte entry.
std::optional<std::vector<std::uint8_t>> SentCrc(const CrcEngine& engine,
                                                 std::span<const std::uint8_t> data, bool bitEntry);

enum class FrameMatch {
  None,     // the trailing CRC is not the data's
  Exact,    // the trailing CRC is the data's, in wire order
  Swapped,  // it is, with its bytes in the other order (byte entry only)
};

struct FrameCheck {
  FrameMatch match = FrameMatch::None;
  std::vector<std::uint8_t> expected;  // the CRC as it should be sent
};

// Splits the frame into data and trailing CRC and compares the CRC with
// the data's; nullopt when the frame is shorter than the CRC or the width
// has no byte form in byte entry.
std::optional<FrameCheck> CheckFrame(const CrcEngine& engine, std::span<const std::uint8_t> frame,
                                     bool bitEntry);

// The check value of a byte frame's data under any checksum as sent after
// it: right-aligned in ceil(width / 8) bytes, in the given order or the
// checksum's own (a CRC model's, most significant byte first for the
// algorithms).
std::vector<std::uint8_t> SentCheck(const Checksum& sum, std::span<const std::uint8_t> data,
                                    std::optional<SentOrder> order = {});

// Splits a byte frame into data, check field and `trailer` bytes after it,
// and compares the field with the data's value in that order: Exact, or
// Swapped when it holds the value with its bytes the other way round;
// nullopt when the frame is shorter than the field and the trailer.
std::optional<FrameCheck> CheckFrame(const Checksum& sum, std::span<const std::uint8_t> frame,
                                     std::optional<SentOrder> order = {}, std::size_t trailer = 0);

// Matches a trailing CRC against the one expected: exact, or (for two or
// more bytes in byte entry) with its bytes reversed.
FrameMatch CompareSent(std::span<const std::uint8_t> sent, std::span<const std::uint8_t> expected,
                       bool bitEntry);

}  // namespace vantrel
