/*
 * Wraps the register read of a hex line for callers that want its pairs in memory, with a run-time
 * CPU check that they must pass first.
 */
#include "hex_line.h"

#include "engine/wide_registers.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include "hex_line_x86.h"
#define VANTREL_HEX_LINE 1
#endif

namespace vantrel {

#if VANTREL_HEX_LINE

bool CpuHasHexLine() {
  static const bool has = kWideRegistersUsable && __builtin_cpu_supports("avx512bw") &&
                          __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("bmi2");
  return has;
}

// The register's pairs stored.
__attribute__((target(VANTREL_HEX_LINE_TARGET))) std::size_t ReadHexLine(const unsigned char* p,
                                                                         std::size_t size,
                                                                         std::uint8_t* pairs) {
  __m512i bytes;
  const std::size_t n = hex_line::Read(p, size, bytes);
  // Stores all 64 bytes whatever n is: 10 digits give 5 pairs and 59 zeros, so pairs cannot be
  // sized from the line.
  _mm512_storeu_si512(pairs, bytes);
  return n;
}

#else

bool CpuHasHexLine() { return false; }

// Leaves pairs unwritten, and its 0 would read as no leading digit.
std::size_t ReadHexLine(const unsigned char*, std::size_t, std::uint8_t*) { return 0; }

#endif

}  // namespace vantrel
