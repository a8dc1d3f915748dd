#include "gf2_clmul.h"

#include <algorithm>
#include <bit>

namespace vantrel {
namespace {

// Adds u times the words of a into out, by u's set bits.
void AddTimes(std::span<const std::uint64_t> a, std::uint64_t u, std::span<std::uint64_t> out) {
  for (; u != 0; u &= u - 1) {
    const int j = std::countr_zero(u);
    for (std::size_t i = 0; i < a.size(); ++i) {
      out[i] ^= a[i] << j;
      if (j != 0) out[i + 1] ^= a[i] >> (64 - j);
    }
  }
}

}  // namespace

void CombineTimesPortable(std::span<const std::uint64_t> a, std::span<const std::uint64_t> b,
                          std::uint64_t u0, std::uint64_t u1, std::span<std::uint64_t> out) {
  std::fill(out.begin(), out.end(), 0);
  AddTimes(a, u0, out);
  AddTimes(b, u1, out);
}

// The CPU is asked once.
void CombineTimes(std::span<const std::uint64_t> a, std::span<const std::uint64_t> b,
                  std::uint64_t u0, std::uint64_t u1, std::span<std::uint64_t> out) {
  static const bool clmul = CpuHasClmul();
  if (clmul) {
    CpuCombineTimes(a, b, u0, u1, out);
  } else {
    CombineTimesPortable(a, b, u0, u1, out);
  }
}

}  // namespace vantrel
