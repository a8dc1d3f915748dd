// The portable half of folding: the constants from the poly and the choice
// of path.
#include "crc_fold.h"

#include <array>
#include <cstdlib>

namespace vantrel {
namespace {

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

// x^k mod G for rising k, a byte's worth at a step: v * x^8 is v shifted
// left by eight with the byte shifted out brought back as the sum of its
// bits' x^64 .. x^71 mod G.
class Powers {
 public:
  // Starts at x^first, first 64 to 71; then k rises by eights from there.
  Powers(std::uint64_t g, int first) : k_(first) {
    high_[0] = g;
    for (int i = 1; i < 8; ++i) high_[i] = (high_[i - 1] << 1) ^ ((high_[i - 1] >> 63) ? g : 0);
    v_ = high_[first - 64];
  }

  // x^k mod G; k at least the last k asked, and as far from first as a
  // multiple of eight.
  std::uint64_t At(int k) {
    for (; k_ < k; k_ += 8) {
      const std::uint64_t top = v_ >> 56;
      std::uint64_t v = v_ << 8;
      for (int i = 0; i < 8; ++i) v ^= (0 - ((top >> i) & 1)) & high_[i];
      v_ = v;
    }
    return v_;
  }

 private:
  std::uint64_t high_[8];
  std::uint64_t v_;
  int k_;
};

// The powers of x the loops multiply with, in rising order; mu by long
// division of x^128 by G.
CrcFoldConstants MakeCrcFoldConstants(int width, CrcValue poly, bool refin) {
  const auto g = static_cast<std::uint64_t>(poly << (64 - width));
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
  Powers power(g, refin ? 71 : 64);
  k.final = refin ? Reverse64(power.At(127)) : power.At(128);
  auto pair = [&](std::uint64_t(&out)[2], int distance) {
    if (refin) {
      out[1] = Reverse64(power.At(distance - 1));
      out[0] = Reverse64(power.At(distance + 63));
    } else {
      out[0] = power.At(distance);
      out[1] = power.At(distance + 64);
    }
  };
  pair(k.fold128, 128);
  pair(k.fold512, 512);
  pair(k.fold1024, 1024);
  pair(k.fold2048, 2048);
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
