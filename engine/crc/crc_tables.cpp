#include "crc_tables.h"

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

}  // namespace

CrcTables MakeCrcTables(int width, CrcValue poly, bool refin) {
  CrcTables t;
  if (width <= kMaxNarrowCrcWidth) {
    const std::uint64_t p = refin ? static_cast<std::uint64_t>(Reflect(poly, width))
                                  : static_cast<std::uint64_t>(poly) << (64 - width);
    for (unsigned b = 0; b < 256; ++b) {
      const std::uint64_t start = refin ? std::uint64_t{b} : std::uint64_t{b} << 56;
      t.narrow[0][b] = ByteStep<std::uint64_t>(start, p, refin);
    }
    for (std::size_t k = 1; k < 16; ++k) {
      for (unsigned b = 0; b < 256; ++b) {
        const std::uint64_t r = t.narrow[k - 1][b];
        t.narrow[k][b] = refin ? (r >> 8) ^ t.narrow[0][r & 0xFF] : (r << 8) ^ t.narrow[0][r >> 56];
      }
    }
  } else {
    const CrcValue p = refin ? Reflect(poly, width) : poly << (128 - width);
    for (unsigned b = 0; b < 256; ++b) {
      const CrcValue start = refin ? CrcValue{b} : CrcValue{b} << 120;
      t.wide[b] = ByteStep<CrcValue>(start, p, refin);
    }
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
