// Bit-serial form of the core: the register is held unreflected (the
// catalogue's view) and shifted left one data bit at a time.
#include "crc_engine.h"

namespace vantrel {
namespace {

CrcValue ShiftBit(CrcValue reg, unsigned bit, const CrcModel& m) {
  const unsigned top = static_cast<unsigned>(reg >> (m.width - 1)) & 1u;
  reg = (reg << 1) & CrcMask(m.width);
  return (top ^ bit) ? reg ^ m.poly : reg;
}

}  // namespace

CrcEngine::CrcEngine(const CrcModel& model) : model_(model) {}

CrcValue CrcEngine::Start() const { return model_.init; }

CrcValue CrcEngine::Update(CrcValue reg, std::span<const std::uint8_t> bytes) const {
  for (std::uint8_t byte : bytes) {
    for (int i = 0; i < 8; ++i) {
      const int shift = model_.refin ? i : 7 - i;
      reg = ShiftBit(reg, (byte >> shift) & 1u, model_);
    }
  }
  return reg;
}

CrcValue CrcEngine::UpdateBits(CrcValue reg, std::span<const std::uint8_t> bits) const {
  for (std::uint8_t bit : bits) reg = ShiftBit(reg, bit & 1u, model_);
  return reg;
}

CrcValue CrcEngine::Finish(CrcValue reg) const {
  if (model_.refout) reg = Reflect(reg, model_.width);
  return reg ^ model_.xorout;
}

}  // namespace vantrel
