// Numbers right-aligned in a field of ten characters, the width of a
// trace's timestamps (a Proxmark3 trace's are 32 bits, below 10^10): ten
// characters written in fixed moves, the eight low digits found at once in
// one 64-bit word instead of one division per pair.
#pragma once

#include <cstdint>

namespace vantrel::cli {

// The value right-aligned in ten characters at p (spaces before it); a
// value of eleven digits or more takes them all. p has room for 20
// characters; returns the end.
char* WriteRightTen(char* p, std::uint64_t value);

}  // namespace vantrel::cli
