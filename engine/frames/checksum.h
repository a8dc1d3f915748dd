// Check values of frames, CRCs and the other algorithms alike: a Checksum
// holds either a CRC model or one of the algorithms below, and gives its
// name, width, kind, the value over bytes and that value in wire order, so
// that a caller need not know which kind it holds.
//
//   const std::optional<Checksum> bcc = FindChecksum("BCC");   // or "CRC-16/ARC"
//   const CrcValue value = bcc->Compute(data);
//   const std::vector<std::uint8_t> sent = bcc->Sent(value);   // or Sent(value, order)
//
// A check value of width w travels right-aligned in ceil(w / 8) bytes: a
// CRC in its model's own order, an algorithm most significant byte first,
// unless the caller gives the order.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/crc/crc_engine.h"
#include "engine/crc/crc_sent.h"

namespace vantrel {

enum class ChecksumKind { kCrc, kXor, kSum, kFletcher, kAdler };

// "crc", "xor", "sum", "fletcher" or "adler".
std::string_view KindName(ChecksumKind kind);

// The algorithms that are not CRCs.
enum class Algorithm {
  kXor8,        // XOR-8 (BCC): the xor of the bytes
  kSum8,        // SUM-8: the sum of the bytes modulo 2^8
  kSum16,       // SUM-16: modulo 2^16
  kSum32,       // SUM-32: modulo 2^32
  kLrc8,        // LRC-8: the two's complement of SUM-8
  kSum8Ones,    // SUM-8/ONES: the ones' complement of SUM-8
  kInternet16,  // INTERNET-16: RFC 1071, big-endian words, complemented
  kFletcher16,  // FLETCHER-16: over bytes modulo 255, sum2 << 8 | sum1
  kFletcher32,  // FLETCHER-32: over little-endian words modulo 65535
  kAdler32,     // ADLER-32: as zlib
};

struct AlgorithmModel {
  Algorithm algorithm;
  std::string_view name;
  std::span<const std::string_view> aliases;
  int width;
  ChecksumKind kind;
};

// Every algorithm, in the order above.
std::span<const AlgorithmModel> ChecksumAlgorithms();

// The value of an algorithm over bytes.
CrcValue AlgorithmValue(Algorithm algorithm, std::span<const std::uint8_t> bytes);

class Checksum {
 public:
  // A CRC model (of the catalogue or one's own), or an algorithm.
  explicit Checksum(const CrcModel& model);
  explicit Checksum(const AlgorithmModel& algorithm);

  // The primary name; empty for a CRC model of one's own.
  std::string_view Name() const;
  std::span<const std::string_view> Aliases() const;
  int Width() const { return width_; }
  ChecksumKind Kind() const;
  bool IsCrc() const { return algorithm_ == nullptr; }
  // The CRC model, or nullptr for an algorithm.
  const CrcModel* Crc() const { return IsCrc() ? &engine_->Model() : nullptr; }
  const AlgorithmModel* AlgorithmOf() const { return algorithm_; }

  // The value over bytes; over bits (each 0 or 1) for a CRC only, since the
  // algorithms add bytes or words.
  CrcValue Compute(std::span<const std::uint8_t> bytes) const;
  bool TakesBits() const { return IsCrc(); }
  CrcValue ComputeBits(std::span<const std::uint8_t> bits) const;
  // The value over the nine ASCII bytes "123456789".
  CrcValue Check() const;

  // The order the value is sent in when none is given.
  SentOrder Order() const;
  // Bytes of the value after the frame: ceil(width / 8).
  std::size_t SentSize() const { return SentByteCount(width_); }
  // The value as sent, in the given order or the checksum's own.
  std::vector<std::uint8_t> Sent(CrcValue value, std::optional<SentOrder> order = {}) const;
  // The value a sent field carries; nullopt when it has the wrong size or
  // bits set above the width.
  std::optional<CrcValue> Read(std::span<const std::uint8_t> field,
                               std::optional<SentOrder> order = {}) const;

 private:
  std::shared_ptr<const CrcEngine> engine_;  // for a CRC
  const AlgorithmModel* algorithm_ = nullptr;
  int width_ = 0;
};

// The catalogue CRC model or algorithm with this primary name or alias,
// compared without regard to case; nullopt when there is none.
std::optional<Checksum> FindChecksum(std::string_view name);

// The algorithm with this name or alias, without regard to case.
const AlgorithmModel* FindAlgorithm(std::string_view name);

}  // namespace vantrel
