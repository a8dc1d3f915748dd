// Carry-less products of long polynomials by one-word ones, for Euclid's
// algorithm on the frames' multiples: a run of its steps worked out on the
// top words is applied to the whole polynomials at once. PCLMULQDQ where
// the CPU has it (gf2_clmul_x86.cpp), word by word elsewhere.
#pragma once

#include <cstdint>
#include <span>

namespace vantrel {

// out = u0 a + u1 b, where out has one word more than the longer of a and b.
void CombineTimes(std::span<const std::uint64_t> a, std::span<const std::uint64_t> b,
                  std::uint64_t u0, std::uint64_t u1, std::span<std::uint64_t> out);

// The same without the CPU's instruction: for comparing the two.
void CombineTimesPortable(std::span<const std::uint64_t> a, std::span<const std::uint64_t> b,
                          std::uint64_t u0, std::uint64_t u1, std::span<std::uint64_t> out);

// The CPU's part (gf2_clmul_x86.cpp): whether it has the instruction, and
// the product by it.
bool CpuHasClmul();
void CpuCombineTimes(std::span<const std::uint64_t> a, std::span<const std::uint64_t> b,
                     std::uint64_t u0, std::uint64_t u1, std::span<std::uint64_t> out);

}  // namespace vantrel
