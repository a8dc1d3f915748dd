// Whether the engine may use 256- and 512-bit registers (AVX2, AVX-512)
// where the CPU has them. GCC for Windows does not align the stack for
// such registers when it spills them, so there those paths stay off. The
// engine's one knowledge of the operating system.
#pragma once

namespace vantrel {

#if defined(_WIN32)
inline constexpr bool kWideRegistersUsable = false;
#else
inline constexpr bool kWideRegistersUsable = true;
#endif

}  // namespace vantrel
