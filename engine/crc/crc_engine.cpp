// Table-driven form of the core. A reflected model keeps its register
// reflected and right-aligned, an unreflected one keeps it left-aligned in
// its word; either way a byte is one table step, sixteen bytes one
// slicing-by-16 step, and one bit a shift and a conditional XOR. Long
// inputs up to width 64 are folded first where the path allows
// (crc_fold.h), the tables taking the bytes left.
#include "crc_engine.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace vantrel {
namespace {

// Eight bytes at p as a number, first byte lowest (little) or highest (big).
std::uint64_t LoadLittle(const std::uint8_t* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
  return v;
}

std::uint64_t LoadBig(const std::uint8_t* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
  return v;
}

// Sixteen bytes as one number, first byte lowest (little) or highest (big).
CrcValue LoadLittle128(const std::uint8_t* p) {
  return CrcValue{LoadLittle(p + 8)} << 64 | LoadLittle(p);
}

CrcValue LoadBig128(const std::uint8_t* p) { return CrcValue{LoadBig(p)} << 64 | LoadBig(p + 8); }

const CrcModel& CheckedWidth(const CrcModel& model) {
  if (model.width < 1 || model.width > kMaxCrcWidth) {
    throw std::invalid_argument("CRC width must be 1 to 82");
  }
  return model;
}

// Bits packed eight to a byte in the order Update feeds a byte's bits: the
// first bit lowest for a reflected model, highest otherwise.
template <bool Refin>
void PackBits(const std::uint8_t* __restrict bits, std::uint8_t* __restrict bytes,
              std::size_t count) {
  for (std::size_t k = 0; k < count; ++k) {
    unsigned byte = 0;
    for (int i = 0; i < 8; ++i) byte |= (bits[8 * k + i] & 1u) << (Refin ? i : 7 - i);
    bytes[k] = static_cast<std::uint8_t>(byte);
  }
}

}  // namespace

CrcEngine::CrcEngine(const CrcModel& model)
    : model_(CheckedWidth(model)), tables_(SharedCrcTables(model.width, model.poly, model.refin)) {
  const int word = Narrow() ? 64 : 128;
  align_ = model.refin ? 0 : word - model.width;
  poly_ = model.refin ? Reflect(model.poly, model.width) : model.poly << align_;
  path_ = Narrow() ? DefaultCrcPath() : CrcPath::kSlicing;
}

CrcValue CrcEngine::Start() const { return Load(model_.init); }

CrcValue CrcEngine::Load(CrcValue reg) const {
  reg &= CrcMask(model_.width);
  return model_.refin ? Reflect(reg, model_.width) : reg << align_;
}

CrcValue CrcEngine::Register(CrcValue reg) const {
  return model_.refin ? Reflect(reg, model_.width) : reg >> align_;
}

// Finish for a register that is not already reflected as refout wants it.
CrcValue CrcEngine::FinishOther(CrcValue reg) const {
  CrcValue value = Register(reg);
  if (model_.refout) value = Reflect(value, model_.width);
  return value ^ model_.xorout;
}

CrcValue CrcEngine::UpdateOn(CrcPath path, CrcValue reg,
                             std::span<const std::uint8_t> bytes) const {
  if (!Narrow()) return UpdateWide(reg, bytes.data(), bytes.size());
  auto narrow = static_cast<std::uint64_t>(reg);
  const std::size_t folded = CrcFold(path, tables_->fold, narrow, bytes.data(), bytes.size());
  return UpdateNarrow(narrow, bytes.data() + folded, bytes.size() - folded);
}

// Slicing-by-16 on a 64-bit register (the second eight bytes only index
// tables), then slicing-by-8 and byte by byte for the rest. A length that
// is no multiple of the step first takes its odd head as one step: zeros,
// then the head's bytes with the register added in. Zeros leave a zero
// register as it is, so the step gives the register after the head alone
// (when the register fits in the head's bytes), and a short frame costs
// one or two steps instead of a byte loop.
std::uint64_t CrcEngine::UpdateNarrow(std::uint64_t reg, const std::uint8_t* p,
                                      std::size_t n) const {
  const auto& t = tables_->narrow;
  const auto fits = [&](std::size_t head) {
    return head != 0 && static_cast<std::size_t>(model_.width) <= 8 * head;
  };
  if (model_.refin) {
    const auto slice16 = [&](std::uint64_t x, std::uint64_t y) {
      return t[15][x & 0xFF] ^ t[14][(x >> 8) & 0xFF] ^ t[13][(x >> 16) & 0xFF] ^
             t[12][(x >> 24) & 0xFF] ^ t[11][(x >> 32) & 0xFF] ^ t[10][(x >> 40) & 0xFF] ^
             t[9][(x >> 48) & 0xFF] ^ t[8][x >> 56] ^ t[7][y & 0xFF] ^ t[6][(y >> 8) & 0xFF] ^
             t[5][(y >> 16) & 0xFF] ^ t[4][(y >> 24) & 0xFF] ^ t[3][(y >> 32) & 0xFF] ^
             t[2][(y >> 40) & 0xFF] ^ t[1][(y >> 48) & 0xFF] ^ t[0][y >> 56];
    };
    const auto slice8 = [&](std::uint64_t x) {
      return t[7][x & 0xFF] ^ t[6][(x >> 8) & 0xFF] ^ t[5][(x >> 16) & 0xFF] ^
             t[4][(x >> 24) & 0xFF] ^ t[3][(x >> 32) & 0xFF] ^ t[2][(x >> 40) & 0xFF] ^
             t[1][(x >> 48) & 0xFF] ^ t[0][x >> 56];
    };
    if (n >= 16 && fits(n % 16)) {
      const std::size_t head = n % 16;
      const CrcValue x = (LoadLittle128(p) ^ reg) << (8 * (16 - head));
      reg = slice16(static_cast<std::uint64_t>(x), static_cast<std::uint64_t>(x >> 64));
      p += head;
      n -= head;
    } else if (n > 8 && n < 16 && fits(n % 8)) {
      const std::size_t head = n % 8;
      reg = slice8((LoadLittle(p) ^ reg) << (8 * (8 - head)));
      p += head;
      n -= head;
    }
    for (; n >= 16; n -= 16, p += 16) {
      reg = slice16(reg ^ LoadLittle(p), LoadLittle(p + 8));
    }
    for (; n >= 8; n -= 8, p += 8) reg = slice8(reg ^ LoadLittle(p));
    for (; n > 0; --n, ++p) reg = (reg >> 8) ^ t[0][(reg ^ *p) & 0xFF];
  } else {
    const auto slice16 = [&](std::uint64_t x, std::uint64_t y) {
      return t[15][x >> 56] ^ t[14][(x >> 48) & 0xFF] ^ t[13][(x >> 40) & 0xFF] ^
             t[12][(x >> 32) & 0xFF] ^ t[11][(x >> 24) & 0xFF] ^ t[10][(x >> 16) & 0xFF] ^
             t[9][(x >> 8) & 0xFF] ^ t[8][x & 0xFF] ^ t[7][y >> 56] ^ t[6][(y >> 48) & 0xFF] ^
             t[5][(y >> 40) & 0xFF] ^ t[4][(y >> 32) & 0xFF] ^ t[3][(y >> 24) & 0xFF] ^
             t[2][(y >> 16) & 0xFF] ^ t[1][(y >> 8) & 0xFF] ^ t[0][y & 0xFF];
    };
    const auto slice8 = [&](std::uint64_t x) {
      return t[7][x >> 56] ^ t[6][(x >> 48) & 0xFF] ^ t[5][(x >> 40) & 0xFF] ^
             t[4][(x >> 32) & 0xFF] ^ t[3][(x >> 24) & 0xFF] ^ t[2][(x >> 16) & 0xFF] ^
             t[1][(x >> 8) & 0xFF] ^ t[0][x & 0xFF];
    };
    if (n >= 16 && fits(n % 16)) {
      const std::size_t head = n % 16;
      const CrcValue x = (LoadBig128(p) ^ (CrcValue{reg} << 64)) >> (8 * (16 - head));
      reg = slice16(static_cast<std::uint64_t>(x >> 64), static_cast<std::uint64_t>(x));
      p += head;
      n -= head;
    } else if (n > 8 && n < 16 && fits(n % 8)) {
      const std::size_t head = n % 8;
      reg = slice8((LoadBig(p) ^ reg) >> (8 * (8 - head)));
      p += head;
      n -= head;
    }
    for (; n >= 16; n -= 16, p += 16) {
      reg = slice16(reg ^ LoadBig(p), LoadBig(p + 8));
    }
    for (; n >= 8; n -= 8, p += 8) reg = slice8(reg ^ LoadBig(p));
    for (; n > 0; --n, ++p) reg = (reg << 8) ^ t[0][(reg >> 56) ^ *p];
  }
  return reg;
}

// Slicing-by-8 on a 128-bit register: the eight bytes meet its lowest
// (reflected) or highest (unreflected) 64 bits, the rest shifts past them.
// Then byte by byte.
CrcValue CrcEngine::UpdateWide(CrcValue reg, const std::uint8_t* p, std::size_t n) const {
  const auto& t = tables_->wide;
  auto at = [](CrcValue r, int shift) { return static_cast<unsigned>(r >> shift) & 0xFFu; };
  if (model_.refin) {
    for (; n >= 8; n -= 8, p += 8) {
      const CrcValue x = reg ^ LoadLittle(p);
      reg = (x >> 64) ^ t[7][at(x, 0)] ^ t[6][at(x, 8)] ^ t[5][at(x, 16)] ^ t[4][at(x, 24)] ^
            t[3][at(x, 32)] ^ t[2][at(x, 40)] ^ t[1][at(x, 48)] ^ t[0][at(x, 56)];
    }
    for (; n > 0; --n, ++p) reg = (reg >> 8) ^ t[0][at(reg ^ *p, 0)];
  } else {
    for (; n >= 8; n -= 8, p += 8) {
      const CrcValue x = reg ^ (CrcValue{LoadBig(p)} << 64);
      reg = (x << 64) ^ t[7][at(x, 120)] ^ t[6][at(x, 112)] ^ t[5][at(x, 104)] ^ t[4][at(x, 96)] ^
            t[3][at(x, 88)] ^ t[2][at(x, 80)] ^ t[1][at(x, 72)] ^ t[0][at(x, 64)];
    }
    for (; n > 0; --n, ++p) reg = (reg << 8) ^ t[0][at(reg, 120) ^ *p];
  }
  return reg;
}

// One data bit into the internal register.
CrcValue CrcEngine::ShiftBit(CrcValue reg, unsigned bit) const {
  if (model_.refin) {
    reg ^= bit;
    return (reg & 1) ? (reg >> 1) ^ poly_ : reg >> 1;
  }
  const int top = (Narrow() ? 64 : 128) - 1;
  reg ^= CrcValue{bit} << top;
  const bool carry = (reg >> top) & 1;
  reg <<= 1;
  if (Narrow()) reg &= ~std::uint64_t{0};
  return carry ? reg ^ poly_ : reg;
}

// Whole groups of eight bits go through the byte tables, packed so that
// the byte's bits are fed in the order given; the rest one at a time.
CrcValue CrcEngine::UpdateBits(CrcValue reg, std::span<const std::uint8_t> bits) const {
  constexpr std::size_t kChunk = 512;
  std::uint8_t packed[kChunk];
  std::size_t i = 0;
  while (bits.size() - i >= 8) {
    const std::size_t count = std::min(kChunk, (bits.size() - i) / 8);
    model_.refin ? PackBits<true>(bits.data() + i, packed, count)
                 : PackBits<false>(bits.data() + i, packed, count);
    reg = Update(reg, std::span<const std::uint8_t>(packed, count));
    i += 8 * count;
  }
  for (; i < bits.size(); ++i) reg = ShiftBit(reg, bits[i] & 1u);
  return reg;
}

}  // namespace vantrel
