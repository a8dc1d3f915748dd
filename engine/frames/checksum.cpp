/*
 * Computes check values behind one type, whether the algorithm is a CRC run by a shared engine or
 * one of the fixed byte and word sums in a constant table. A name is looked up among the CRC
 * models first and then in the table, and the result becomes a Checksum holding one of the two.
 * Its methods branch on which one is set, since the other pointer is null. Converting a value to
 * and from wire bytes is common to both kinds and depends on just the width and the order.
 */
#include "checksum.h"

#include "engine/ascii_text.h"
#include "engine/crc/catalogue.h"

namespace vantrel {
namespace {

// Has static storage because the table's alias span points into it.
constexpr std::string_view kBccAliases[] = {"BCC"};

constexpr AlgorithmModel kAlgorithms[] = {
    {Algorithm::kXor8, "XOR-8", kBccAliases, 8, ChecksumKind::kXor},
    {Algorithm::kSum8, "SUM-8", {}, 8, ChecksumKind::kSum},
    {Algorithm::kSum16, "SUM-16", {}, 16, ChecksumKind::kSum},
    {Algorithm::kSum32, "SUM-32", {}, 32, ChecksumKind::kSum},
    {Algorithm::kLrc8, "LRC-8", {}, 8, ChecksumKind::kSum},
    {Algorithm::kSum8Ones, "SUM-8/ONES", {}, 8, ChecksumKind::kSum},
    {Algorithm::kInternet16, "INTERNET-16", {}, 16, ChecksumKind::kSum},
    {Algorithm::kFletcher16, "FLETCHER-16", {}, 16, ChecksumKind::kFletcher},
    {Algorithm::kFletcher32, "FLETCHER-32", {}, 32, ChecksumKind::kFletcher},
    {Algorithm::kAdler32, "ADLER-32", {}, 32, ChecksumKind::kAdler},
};

// Spelled out byte by byte: a string literal would add a terminating zero to the sum.
constexpr std::uint8_t kCheckText[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};

// Left unreduced for the caller to mask: the low 32 bits stay right even if the sum wraps at 2^64.
std::uint64_t ByteSum(std::span<const std::uint8_t> bytes) {
  std::uint64_t sum = 0;
  for (std::uint8_t b : bytes) sum += b;
  return sum;
}

// RFC 1071: the ones'-complement sum of big-endian 16-bit words (a last odd
// byte padded with zero), complemented.
std::uint32_t Internet16(std::span<const std::uint8_t> bytes) {
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    // Bytes 01 02 03 add 0x0102 and 0x0300, giving 0x0402 and the result 0xFBFD.
    sum += std::uint32_t{bytes[i]} << 8;
    if (i + 1 < bytes.size()) sum += bytes[i + 1];
  }
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<std::uint32_t>(~sum & 0xFFFF);
}

// Fletcher's two running sums over units of 8 or 16 bits modulo 2^bits - 1;
// the sums are reduced every few thousand units, before they can overflow.
std::uint64_t Fletcher(std::span<const std::uint8_t> bytes, int bits) {
  // For the bytes 97 to 101 with 8 bits, sum1 is 495 mod 255 = 240 and sum2 is 1475 mod 255 = 200,
  // giving 0xC8F0.
  const std::uint64_t modulus = (std::uint64_t{1} << bits) - 1;
  std::uint64_t sum1 = 0;
  std::uint64_t sum2 = 0;
  const std::size_t step = bits == 8 ? 1 : 2;
  std::size_t unreduced = 0;
  for (std::size_t i = 0; i < bytes.size(); i += step) {
    std::uint64_t unit = bytes[i];
    // The first byte is the low half; a last odd byte stands alone, as if followed by zero.
    if (bits == 16 && i + 1 < bytes.size()) unit |= std::uint64_t{bytes[i + 1]} << 8;
    sum1 += unit;
    sum2 += sum1;
    // Within 4096 units of 16 bits sum2 stays below 2^40, far inside 64 bits.
    if (++unreduced == 4096) {
      sum1 %= modulus;
      sum2 %= modulus;
      unreduced = 0;
    }
  }
  return (sum2 % modulus) << bits | (sum1 % modulus);
}

// Adler-32 as zlib computes it: a from 1, b from 0, modulo 65521.
std::uint32_t Adler32(std::span<const std::uint8_t> bytes) {
  constexpr std::uint32_t kModulus = 65521;
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (std::uint8_t byte : bytes) {
    // Reducing at each byte keeps both sums below 2^16, so they pack into 32 bits; empty input
    // gives 1.
    a = (a + byte) % kModulus;
    b = (b + a) % kModulus;
  }
  return b << 16 | a;
}

}  // namespace

std::string_view KindName(ChecksumKind kind) {
  switch (kind) {
    case ChecksumKind::kCrc:
      return "crc";
    case ChecksumKind::kXor:
      return "xor";
    case ChecksumKind::kSum:
      return "sum";
    case ChecksumKind::kFletcher:
      return "fletcher";
    case ChecksumKind::kAdler:
      return "adler";
  }
  return "crc";
}

std::span<const AlgorithmModel> ChecksumAlgorithms() { return kAlgorithms; }

CrcValue AlgorithmValue(Algorithm algorithm, std::span<const std::uint8_t> bytes) {
  switch (algorithm) {
    case Algorithm::kXor8: {
      std::uint8_t x = 0;
      for (std::uint8_t b : bytes) x ^= b;
      return x;
    }
    case Algorithm::kSum8:
      return ByteSum(bytes) & 0xFF;
    case Algorithm::kSum16:
      return ByteSum(bytes) & 0xFFFF;
    case Algorithm::kSum32:
      return ByteSum(bytes) & 0xFFFFFFFF;
    case Algorithm::kLrc8:
      // Unsigned wraparound makes the negation: a sum of 3 gives 0xFD, and the bytes plus this
      // value sum to 0 modulo 256.
      return (0 - ByteSum(bytes)) & 0xFF;
    case Algorithm::kSum8Ones:
      return ~ByteSum(bytes) & 0xFF;
    case Algorithm::kInternet16:
      return Internet16(bytes);
    case Algorithm::kFletcher16:
      return Fletcher(bytes, 8);
    case Algorithm::kFletcher32:
      return Fletcher(bytes, 16);
    case Algorithm::kAdler32:
      return Adler32(bytes);
  }
  return 0;
}

const AlgorithmModel* FindAlgorithm(std::string_view name) {
  for (const AlgorithmModel& a : kAlgorithms) {
    if (EqualsIgnoringCase(a.name, name)) return &a;
    for (std::string_view alias : a.aliases) {
      if (EqualsIgnoringCase(alias, name)) return &a;
    }
  }
  return nullptr;
}

// CRC models come first, so a name found in both places means the CRC.
std::optional<Checksum> FindChecksum(std::string_view name) {
  if (const CrcModel* model = FindCrcModel(name)) return Checksum(*model);
  if (const AlgorithmModel* algorithm = FindAlgorithm(name)) return Checksum(*algorithm);
  return std::nullopt;
}

// Copies of a Checksum share this engine; algorithm_ stays null, which is what IsCrc() tests.
Checksum::Checksum(const CrcModel& model)
    : engine_(std::make_shared<const CrcEngine>(model)), width_(model.width) {}

// Keeps the address, not a copy, so the model must outlive this object; entries of the static
// table do.
Checksum::Checksum(const AlgorithmModel& algorithm)
    : algorithm_(&algorithm), width_(algorithm.width) {}

std::string_view Checksum::Name() const {
  return IsCrc() ? engine_->Model().name : algorithm_->name;
}

std::span<const std::string_view> Checksum::Aliases() const {
  return IsCrc() ? engine_->Model().aliases : algorithm_->aliases;
}

ChecksumKind Checksum::Kind() const { return IsCrc() ? ChecksumKind::kCrc : algorithm_->kind; }

CrcValue Checksum::Compute(std::span<const std::uint8_t> bytes) const {
  return IsCrc() ? engine_->Bytes(bytes) : AlgorithmValue(algorithm_->algorithm, bytes);
}

// An algorithm gives 0, which is also a possible CRC value, so ask TakesBits() first.
CrcValue Checksum::ComputeBits(std::span<const std::uint8_t> bits) const {
  return IsCrc() ? engine_->Bits(bits) : 0;
}

CrcValue Checksum::Check() const { return Compute(kCheckText); }

SentOrder Checksum::Order() const {
  return IsCrc() ? NaturalOrder(engine_->Model()) : SentOrder::kMsbFirst;
}

std::vector<std::uint8_t> Checksum::Sent(CrcValue value, std::optional<SentOrder> order) const {
  return ValueBytes(value, width_, order.value_or(Order()));
}

// Falls back to the same order as Sent(), so a field written with the default is read back with
// it.
std::optional<CrcValue> Checksum::Read(std::span<const std::uint8_t> field,
                                       std::optional<SentOrder> order) const {
  return ReadValueBytes(field, width_, order.value_or(Order()));
}

}  // namespace vantrel
