// The parity of many bytes at once: 16 bytes folded together on vector
// instructions where the CPU has 16-byte lanes (SSE2 on every x86-64), eight
// at a time in a word elsewhere. The one place that knows.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantrel {

// Bit k set when byte k of the n bytes (n at most 64) has an odd number of
// ones.
std::uint64_t OddOnes(const std::uint8_t* bytes, std::size_t n);

}  // namespace vantrel
