// The CRC core: computes any CRC model over bytes, or over a bit string fed
// bit by bit in the order given.
#pragma once

#include <cstdint>
#include <span>

#include "crc_model.h"

namespace vantrel {

// One model made ready for computing. Registers passed between Start,
// Update, UpdateBits and Finish are in the engine's own internal form.
class CrcEngine {
 public:
  explicit CrcEngine(const CrcModel& model);

  const CrcModel& Model() const { return model_; }

  // The register before any data: init, in the internal form.
  CrcValue Start() const;
  // Feeds whole bytes, each byte's bits in the order refin gives.
  CrcValue Update(CrcValue reg, std::span<const std::uint8_t> bytes) const;
  // Feeds bits (each element 0 or 1) in the order given; refin plays no part.
  CrcValue UpdateBits(CrcValue reg, std::span<const std::uint8_t> bits) const;
  // The CRC value of a finished register: refout, then xorout.
  CrcValue Finish(CrcValue reg) const;

  // The CRC of a whole byte frame, and of a whole bit string.
  CrcValue Bytes(std::span<const std::uint8_t> bytes) const {
    return Finish(Update(Start(), bytes));
  }
  CrcValue Bits(std::span<const std::uint8_t> bits) const {
    return Finish(UpdateBits(Start(), bits));
  }

 private:
  CrcModel model_;
};

}  // namespace vantrel
