#include "crc_tables.h"

#include <bit>
#include <mutex>

namespace vantrel {
namespace {

// One byte through a bit-serial register of any word type: right-shifting
// with the reflected poly, or left-shifting with the poly at the top.
template <typename Word>
Word ByteStep(Word reg, Word poly, bool reflected) {
  constexpr int kTop = static_cast<int>(sizeof(Word) * 8) - 1;
  for (int i = 0; i < 8; ++i) {
    if (reflected) {
      reg = (reg & 1) ? (reg >> 1) ^ poly : reg >> 1;
    } else {
      reg = ((reg >> kTop) & 1) ? (reg << 1) ^ poly : reg << 1;
    }
  }
  return reg;
}

// One table from the entries of the eight one-bit bytes, bit[i] that of
// byte 1 << i: a table is linear in its byte, so each entry is the XOR of
// the entries of its high and its low four bits.
template <typename Word>
void FromBits(std::array<Word, 256>& table, const Word (&bit)[8]) {
  Word low[16], high[16];
  low[0] = high[0] = 0;
  for (unsigned n = 1; n < 16; ++n) {
    const auto lowest = static_cast<unsigned>(std::countr_zero(n));
    low[n] = low[n & (n - 1)] ^ bit[lowest];
    high[n] = high[n & (n - 1)] ^ bit[4 + lowest];
  }
  for (unsigned h = 0; h < 16; ++h) {
    for (unsigned l = 0; l < 16; ++l) table[16 * h + l] = high[h] ^ low[l];
  }
}

// Fills `slices` tables for a register of type Word whose poly is `poly`
// in the register's own alignment: the one-bit bytes of table 0 by the
// bit-serial step, those of each further table a zero byte on from the
// table before, and every table from its one-bit bytes.
template <typename Word>
std::vector<std::array<Word, 256>> Slices(Word poly, bool refin, std::size_t slices) {
  constexpr int kTopByte = static_cast<int>(sizeof(Word) * 8) - 8;
  std::vector<std::array<Word, 256>> t(slices);
  Word bit[8];
  for (unsigned i = 0; i < 8; ++i) {
    const Word b = Word{1} << i;
    bit[i] = ByteStep<Word>(refin ? b : b << kTopByte, poly, refin);
  }
  FromBits(t[0], bit);
  for (std::size_t k = 1; k < slices; ++k) {
    for (Word& r : bit) {
      r = refin ? (r >> 8) ^ t[0][static_cast<unsigned>(r & 0xFF)]
                : (r << 8) ^ t[0][static_cast<unsigned>(r >> kTopByte)];
    }
    FromBits(t[k], bit);
  }
  return t;
}

}  // namespace

CrcTables MakeCrcTables(int width, CrcValue poly, bool refin) {
  CrcTables t;
  if (width <= kMaxNarrowCrcWidth) {
    const auto p = static_cast<std::uint64_t>(refin ? Reflect(poly, width) : poly << (64 - width));
    t.narrow = Slices<std::uint64_t>(p, refin, 16);
    t.fold = MakeCrcFoldConstants(width, poly, refin);
  } else {
    t.wide = Slices<CrcValue>(refin ? Reflect(poly, width) : poly << (128 - width), refin, 8);
  }
  return t;
}

std::shared_ptr<const CrcTables> SharedCrcTables(int width, CrcValue poly, bool refin) {
  struct Entry {
    int width = 0;
    CrcValue poly = 0;
    bool refin = false;
    std::shared_ptr<const CrcTables> tables;
  };
  static std::mutex mutex;
  static std::array<Entry, 16> recent;  // replaced in turn
  static std::size_t next = 0;

  std::lock_guard<std::mutex> lock(mutex);
  for (const Entry& e : recent) {
    if (e.tables && e.width == width && e.poly == poly && e.refin == refin) return e.tables;
  }
  Entry& e = recent[next];
  next = (next + 1) % recent.size();
  e = {width, poly, refin, std::make_shared<const CrcTables>(MakeCrcTables(width, poly, refin))};
  return e.tables;
}

}  // namespace vantrel
