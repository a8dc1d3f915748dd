// Folding with carry-less multiplication: the CRC of a long run of bytes in
// 16-byte blocks, for any model of width 1 to 64, reflected or not.
//
// A model of width w with poly P is run as a 64-bit CRC with modulus
// G = x^64 + P * x^(64 - w): the engine's register, left-aligned (or, for a
// reflected model, reflected and right-aligned) in a 64-bit word, is exactly
// the remainder modulo G, so one folding loop and one final reduction serve
// every width. The constants are powers of x modulo G, made from the poly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "crc_model.h"

namespace vantrel {

// The ways the core can run over bytes: the slicing tables on any CPU,
// PCLMULQDQ on 128-bit lanes, VPCLMULQDQ on 512-bit lanes (AVX-512).
enum class CrcPath { kSlicing, kPclmul, kVpclmul };

// "slicing", "pclmul" or "vpclmul".
std::string_view CrcPathName(CrcPath path);

// True when this CPU (and system) can run the path; slicing always.
bool CrcPathOnThisCpu(CrcPath path);

// The path engines take: the one named by the environment variable
// VANTREL_CRC_PATH ("slicing", "pclmul" or "vpclmul") when set, else the
// fastest this CPU has. A named path the CPU lacks gives the fastest it
// has below that one; an unknown name is ignored. Decided once, at the
// first call.
CrcPath DefaultCrcPath();

// Powers of x modulo G in the form the folding loops multiply with, for
// one (width, poly, refin). A pair folds a 16-byte block forward by the
// distance it is named after: lo multiplies the block's low 64 bits, hi
// its high 64 bits.
struct CrcFoldConstants {
  bool reflected = false;
  std::uint64_t fold128[2] = {};   // 16 bytes
  std::uint64_t fold512[2] = {};   // 64 bytes
  std::uint64_t fold1024[2] = {};  // 128 bytes
  std::uint64_t fold2048[2] = {};  // 256 bytes
  std::uint64_t final = 0;         // x^128 mod G: the last block's high half onto its low
  std::uint64_t mu = 0;            // floor(x^128 / G) less its x^64 term (Barrett)
  std::uint64_t poly = 0;          // G less its x^64 term
};

// The constants of a model of width 1 to 64; poly is in the catalogue's
// (unreflected) view.
CrcFoldConstants MakeCrcFoldConstants(int width, CrcValue poly, bool refin);

// Feeds the longest prefix of whole 16-byte blocks of p[0, n) that the path
// folds into the 64-bit register `reg` (engine form) and returns its length
// in bytes: 0 for the slicing path, a path this CPU lacks, or an input too
// short to be worth folding. The caller feeds the rest by the tables.
std::size_t CrcFold(CrcPath path, const CrcFoldConstants& k, std::uint64_t& reg,
                    const std::uint8_t* p, std::size_t n);

// Below this many bytes the final reduction costs more than folding saves:
// no path folds a shorter input.
inline constexpr std::size_t kMinFoldBytes = 64;

// The CPU's part, in crc_fold_x86.cpp (stubs on other CPUs): whether the
// CPU has the path, and the folding itself for n >= 16.
bool CpuHasCrcPath(CrcPath path);
std::size_t CpuCrcFold(CrcPath path, const CrcFoldConstants& k, std::uint64_t& reg,
                       const std::uint8_t* p, std::size_t n);

}  // namespace vantrel
