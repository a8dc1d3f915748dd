/*
 * Computes the check value of a frame's data in the form it is sent, and compares it with the one
 * the frame carries. Both CheckFrame overloads split the frame into data and sent units, recompute
 * the expected units from the data alone and let CompareSent judge them.
 */
#include "frame_crc.h"

#include <algorithm>

#include "engine/crc/crc_sent.h"

namespace vantrel {

CrcValue DataCrc(const CrcEngine& engine, std::span<const std::uint8_t> data, bool bitEntry) {
  return DataCrc(engine, engine.Start(), data, bitEntry);
}

// start is the register before Finish, so a finished CRC can't be passed here to continue a run.
CrcValue DataCrc(const CrcEngine& engine, CrcValue start, std::span<const std::uint8_t> data,
                 bool bitEntry) {
  return engine.Finish(bitEntry ? engine.UpdateBits(start, data) : engine.Update(start, data));
}

std::optional<std::vector<std::uint8_t>> SentCrc(const CrcEngine& engine,
                                                 std::span<const std::uint8_t> data,
                                                 bool bitEntry) {
  const CrcValue crc = DataCrc(engine, data, bitEntry);
  if (bitEntry) return SentBits(engine.Model(), crc);
  return SentBytes(engine.Model(), crc);
}

std::vector<std::uint8_t> SentCheck(const Checksum& sum, std::span<const std::uint8_t> data,
                                    std::optional<SentOrder> order) {
  return sum.Sent(sum.Compute(data), order);
}

std::optional<FrameCheck> CheckFrame(const Checksum& sum, std::span<const std::uint8_t> frame,
                                     std::optional<SentOrder> order, std::size_t trailer) {
  const std::size_t units = sum.SentSize();
  if (frame.size() < units + trailer) return std::nullopt;
  // With 10 bytes, a trailer of 1 and 2 check units, at is 7: bytes 0 to 6 are summed, 7 and 8
  // compared, and byte 9 is ignored.
  const std::size_t at = frame.size() - trailer - units;
  FrameCheck check;
  check.expected = SentCheck(sum, frame.first(at), order);
  check.match = CompareSent(frame.subspan(at, units), check.expected, false);
  return check;
}

FrameMatch CompareSent(std::span<const std::uint8_t> sent, std::span<const std::uint8_t> expected,
                       bool bitEntry) {
  if (std::ranges::equal(sent, expected)) return FrameMatch::Exact;
  // Equality is tested first, so a value that reads the same both ways, such as 5A 5A, counts as
  // Exact.
  if (!bitEntry && sent.size() >= 2 && std::equal(sent.begin(), sent.end(), expected.rbegin())) {
    return FrameMatch::Swapped;
  }
  return FrameMatch::None;
}

std::optional<FrameCheck> CheckFrame(const CrcEngine& engine, std::span<const std::uint8_t> frame,
                                     bool bitEntry) {
  const std::size_t units = CrcUnits(engine.Model(), bitEntry);
  if (units == 0 || frame.size() < units) return std::nullopt;
  const std::span<const std::uint8_t> data = frame.first(frame.size() - units);
  std::optional<std::vector<std::uint8_t>> expected = SentCrc(engine, data, bitEntry);
  if (!expected) return std::nullopt;
  FrameCheck check;
  // Compare before the move below, which empties expected.
  check.match = CompareSent(frame.last(units), *expected, bitEntry);
  check.expected = std::move(*expected);
  return check;
}

}  // namespace vantrel
