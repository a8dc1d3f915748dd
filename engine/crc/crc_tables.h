// Lookup tables of the table-driven CRC core: sixteen 64-bit tables for
// slicing-by-16 and the folding constants where the width is at most 64,
// eight 128-bit tables for slicing-by-8 above.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "crc_fold.h"
#include "crc_model.h"

namespace vantrel {

// Widths up to this one run on a 64-bit register.
inline constexpr int kMaxNarrowCrcWidth = 64;

// Tables of one (width, poly, refin). A reflected register is held
// right-aligned and shifts right; an unreflected one is held left-aligned
// (its top bit at the top of the word) and shifts left, so that every width
// shares one loop.
// Only the set the width needs is filled.
struct CrcTables {
  // narrow[k][b]: the register after byte b and then k zero bytes, from zero.
  std::vector<std::array<std::uint64_t, 256>> narrow;  // 16 tables up to width 64
  std::vector<std::array<CrcValue, 256>> wide;         // 8 tables above
  CrcFoldConstants fold;                               // up to width 64
};

// Builds the tables for a model of width 1 to kMaxCrcWidth.
CrcTables MakeCrcTables(int width, CrcValue poly, bool refin);

// The same tables, shared with the engines made lately for the same width,
// poly and refin: a few recent sets are kept, so that making an engine for
// a model in use costs a look-up rather than a build. Thread-safe.
std::shared_ptr<const CrcTables> SharedCrcTables(int width, CrcValue poly, bool refin);

}  // namespace vantrel
