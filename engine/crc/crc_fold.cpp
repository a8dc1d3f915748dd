// The portable half of folding: the constants from the poly, the choice of
// path, and the length below which the tables are quicker.
#include "crc_fold.h"

#include <array>
#include <cstdlib>

namespace vantrel {
namespace {

// Below this many bytes the final reduction costs more than folding saves.
constexpr std::size_t kMinFoldBytes = 64;

constexpr std::array kPathNames{std::string_view("slicing"), std::string_view("pclmul"),
                                std::string_view("vpclmul")};

// The fastest path this CPU has that is not faster than `wanted`.
CrcPath UsablePath(CrcPath wanted) {
  for (int p = static_cast<int>(wanted); p > 0; --p) {
    if (CrcPathOnThisCpu(static_cast<CrcPath>(p))) return static_cast<CrcPath>(p);
  }
  return CrcPath::kSlicing;
}

}  // namespace

std::string_view CrcPathName(CrcPath path) { return kPathNames[static_cast<int>(path)]; }

bool CrcPathOnThisCpu(CrcPath path) {
  static const std::array<bool, 3> has{true, CpuHasCrcPath(CrcPath::kPclmul),
                                       CpuHasCrcPath(CrcPath::kVpclmul)};
  return has[static_cast<int>(path)];
}

CrcPath DefaultCrcPath() {
  static const CrcPath path = [] {
    if (const char* name = std::getenv("VANTREL_CRC_PATH")) {
      for (std::size_t p = 0; p < kPathNames.size(); ++p) {
        if (kPathNames[p] == name) return UsablePath(static_cast<CrcPath>(p));
      }
    }
    return UsablePath(CrcPath::kVpclmul);
  }();
  return path;
}

// Walks x^k mod G up from k = 64 once, picking off each power the loops
// multiply with; mu by long division of x^128 by G.
CrcFoldConstants MakeCrcFoldConstants(int width, CrcValue poly, bool refin) {
  const auto g = static_cast<std::uint64_t>(poly << (64 - width));
  constexpr int kMaxPower = 2048 + 64;
  std::array<std::uint64_t, kMaxPower + 1> power{};  // power[k] = x^k mod G, k >= 64
  power[64] = g;
  for (int k = 65; k <= kMaxPower; ++k) {
    const std::uint64_t v = power[k - 1];
    power[k] = (v << 1) ^ ((v >> 63) ? g : 0);
  }

  CrcValue rem = CrcValue{g} << 64;  // x^128 less G * x^64
  std::uint64_t mu = 0;
  for (int i = 127; i >= 64; --i) {
    if ((rem >> i) & 1) {
      mu |= std::uint64_t{1} << (i - 64);
      rem ^= CrcValue{g} << (i - 64);
    }
  }

  // Unreflected, a block's halves are multiplied by x^D and x^(D+64).
  // Reflected, a carry-less product comes out one bit short, so the
  // powers are one less and bit-reversed; the halves swap places too.
  CrcFoldConstants k;
  k.reflected = refin;
  auto pair = [&](std::uint64_t(&out)[2], int distance) {
    if (refin) {
      out[0] = Reverse64(power[distance + 63]);
      out[1] = Reverse64(power[distance - 1]);
    } else {
      out[0] = power[distance];
      out[1] = power[distance + 64];
    }
  };
  pair(k.fold128, 128);
  pair(k.fold512, 512);
  pair(k.fold1024, 1024);
  pair(k.fold2048, 2048);
  k.final = refin ? Reverse64(power[127]) : power[128];
  k.mu = refin ? Reverse64(mu) : mu;
  k.poly = refin ? Reverse64(g) : g;
  return k;
}

std::size_t CrcFold(CrcPath path, const CrcFoldConstants& k, std::uint64_t& reg,
                    const std::uint8_t* p, std::size_t n) {
  if (path == CrcPath::kSlicing || n < kMinFoldBytes || !CrcPathOnThisCpu(path)) return 0;
  return CpuCrcFold(path, k, reg, p, n);
}

}  // namespace vantrel
