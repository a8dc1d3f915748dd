// A short line of hex digits read on 64-byte registers (AVX-512BW and
// VBMI, chosen at run time; not on Windows): where its digits stop and
// their pairs as bytes, in a fixed number of steps whatever the length.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantrel {

// Digits a wide read looks at: two 64-byte registers.
inline constexpr std::size_t kHexLineDigits = 128;

// Whether this CPU has the registers ReadHexLine needs; asked once.
bool CpuHasHexLine();

// Reads the first min(size, 128) bytes at p (no byte past p + size is
// touched) and returns how many lead as hex digits, either case. Writes
// 64 bytes to pairs: the pairs of those digits (a lone last digit paired
// with itself, as the window takes it), then zeros. Only where
// CpuHasHexLine().
std::size_t ReadHexLine(const unsigned char* p, std::size_t size, std::uint8_t* pairs);

}  // namespace vantrel
