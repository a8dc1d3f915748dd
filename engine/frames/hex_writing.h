// Bytes written as upper-case hex digits: 16 bytes at a time on vector
// instructions where the CPU has 16-byte lanes (SSE2 on every x86-64), from
// a table of digit pairs elsewhere and for short runs. The one place that
// knows.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantrel {

// The n bytes at bytes as 2n upper-case hex digits at out; returns the end.
// Writes exactly 2n characters.
char* WriteHexDigits(char* out, const std::uint8_t* bytes, std::size_t n);

}  // namespace vantrel
