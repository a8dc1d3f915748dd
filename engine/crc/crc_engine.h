// The CRC core: computes any CRC model over bytes, or over a bit string fed
// bit by bit in the order given.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "crc_fold.h"
#include "crc_model.h"
#include "crc_tables.h"

namespace vantrel {

// One model made ready for computing: table-driven over bytes (slicing-by-16
// on a 64-bit word up to width 64, slicing-by-8 on a 128-bit word above),
// and up to width 64 folding by carry-less multiplication over long inputs
// where the CPU has it (the path of DefaultCrcPath, taken at construction).
// Registers passed between Start, Update, UpdateBits and Finish are in the
// engine's own internal form; Load and Register convert. Copies, and
// engines made lately for the same width, poly and refin, share the tables.
class CrcEngine {
 public:
  // The width must be 1 to kMaxCrcWidth; any other throws
  // std::invalid_argument, since no table can be built for it. Poly, init
  // and xorout are taken to fit the width, as the catalogue's do.
  explicit CrcEngine(const CrcModel& model);

  const CrcModel& Model() const { return model_; }

  // The register before any data: init, in the internal form.
  CrcValue Start() const;
  // Feeds whole bytes, each byte's bits in the order refin gives.
  // An input too short to fold goes straight to the tables.
  CrcValue Update(CrcValue reg, std::span<const std::uint8_t> bytes) const {
    if (bytes.size() < kMinFoldBytes && Narrow()) {
      return UpdateNarrow(static_cast<std::uint64_t>(reg), bytes.data(), bytes.size());
    }
    return UpdateOn(path_, reg, bytes);
  }
  // The same by the path given (a path this CPU lacks, or any above width
  // 64, runs on the tables): for comparing the paths side by side.
  CrcValue UpdateOn(CrcPath path, CrcValue reg, std::span<const std::uint8_t> bytes) const;
  // The path Update takes.
  CrcPath Path() const { return path_; }
  // Feeds bits (each element 0 or 1) in the order given; refin plays no part.
  CrcValue UpdateBits(CrcValue reg, std::span<const std::uint8_t> bits) const;
  // The CRC value of a finished register: refout, then xorout. A
  // reflected register already reads as refout wants it.
  CrcValue Finish(CrcValue reg) const {
    return model_.refin && model_.refout ? reg ^ model_.xorout : FinishOther(reg);
  }

  // The internal form of a register given in the catalogue's view, and back.
  CrcValue Load(CrcValue reg) const;
  CrcValue Register(CrcValue reg) const;

  // The CRC of a whole byte frame, and of a whole bit string.
  CrcValue Bytes(std::span<const std::uint8_t> bytes) const {
    return Finish(Update(Start(), bytes));
  }
  CrcValue Bits(std::span<const std::uint8_t> bits) const {
    return Finish(UpdateBits(Start(), bits));
  }

 private:
  bool Narrow() const { return model_.width <= kMaxNarrowCrcWidth; }
  CrcValue FinishOther(CrcValue reg) const;
  std::uint64_t UpdateNarrow(std::uint64_t reg, const std::uint8_t* p, std::size_t n) const;
  CrcValue UpdateWide(CrcValue reg, const std::uint8_t* p, std::size_t n) const;
  CrcValue ShiftBit(CrcValue reg, unsigned bit) const;

  CrcModel model_;
  std::shared_ptr<const CrcTables> tables_;
  int align_ = 0;      // left shift of an unreflected register in its word
  CrcValue poly_ = 0;  // the poly as the internal register sees it
  CrcPath path_ = CrcPath::kSlicing;
};

}  // namespace vantrel
