// The CPU's half of the carry-less products: PCLMULQDQ, compiled for its
// instruction set alone so that the rest of the program runs on any
// x86-64. Other CPUs get stubs.
#include "engine/crc/crc_fold.h"
#include "gf2_clmul.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

#include <immintrin.h>

#include <algorithm>

namespace vantrel {

bool CpuHasClmul() { return CpuHasCrcPath(CrcPath::kPclmul); }

// Each word times u0 (or u1) in one instruction, its low half added at the
// word's place and its high half one word up.
__attribute__((target("pclmul,sse4.1"))) void CpuCombineTimes(std::span<const std::uint64_t> a,
                                                              std::span<const std::uint64_t> b,
                                                              std::uint64_t u0, std::uint64_t u1,
                                                              std::span<std::uint64_t> out) {
  std::fill(out.begin(), out.end(), 0);
  const __m128i k = _mm_set_epi64x(static_cast<long long>(u1), static_cast<long long>(u0));
  const std::size_t n = std::max(a.size(), b.size());
  __m128i carry = _mm_setzero_si128();
  for (std::size_t i = 0; i < n; ++i) {
    const long long x = i < a.size() ? static_cast<long long>(a[i]) : 0;
    const long long y = i < b.size() ? static_cast<long long>(b[i]) : 0;
    const __m128i words = _mm_set_epi64x(y, x);
    const __m128i sum =
        _mm_xor_si128(_mm_clmulepi64_si128(words, k, 0x00), _mm_clmulepi64_si128(words, k, 0x11));
    const __m128i low = _mm_xor_si128(sum, carry);
    out[i] = static_cast<std::uint64_t>(_mm_cvtsi128_si64(low));
    carry = _mm_srli_si128(sum, 8);
  }
  out[n] = static_cast<std::uint64_t>(_mm_cvtsi128_si64(carry));
}

}  // namespace vantrel

#else

namespace vantrel {

bool CpuHasClmul() { return false; }

void CpuCombineTimes(std::span<const std::uint64_t> a, std::span<const std::uint64_t> b,
                     std::uint64_t u0, std::uint64_t u1, std::span<std::uint64_t> out) {
  CombineTimesPortable(a, b, u0, u1, out);
}

}  // namespace vantrel

#endif
