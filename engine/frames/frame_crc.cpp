#include "frame_crc.h"

#include <algorithm>

#include "engine/crc/crc_sent.h"

namespace vantrel {

std::size_t CrcUnits(const CrcModel& model, bool bitEntry) {
  if (bitEntry) return static_cast<std::size_t>(model.width);
  return model.width % 8 == 0 ? static_cast<std::size_t>(model.width / 8) : 0;
}

CrcValue DataCrc(const CrcEngine& engine, std::span<const std::uint8_t> data, bool bitEntry) {
  return DataCrc(engine, engine.Start(), data, bitEntry);
}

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

FrameMatch CompareSent(std::span<const std::uint8_t> sent, std::span<const std::uint8_t> expected,
                       bool bitEntry) {
  if (std::ranges::equal(sent, expected)) return FrameMatch::Exact;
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
  check.match = CompareSent(frame.last(units), *expected, bitEntry);
  check.expected = std::move(*expected);
  return check;
}

}  // namespace vantrel
