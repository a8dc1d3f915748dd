// The CPU's half of folding: PCLMULQDQ on 128-bit lanes and VPCLMULQDQ on
// 512-bit lanes, each function compiled for its instruction set alone so
// that the rest of the program runs on any x86-64. Other CPUs get stubs.
//
// Unreflected, a 16-byte block is loaded byte-reversed so that its first
// bit is the top of the lane; reflected, as it lies, its first bit lowest.
#include "crc_fold.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

#include <immintrin.h>

#include "engine/wide_registers.h"

#define VANTREL_PCLMUL __attribute__((target("pclmul,ssse3,sse4.1")))
#define VANTREL_VPCLMUL \
  __attribute__((target("pclmul,ssse3,sse4.1,avx2,avx512f,avx512bw,avx512vl,vpclmulqdq")))

namespace vantrel {
namespace {

VANTREL_PCLMUL inline __m128i Pair(const std::uint64_t (&k)[2]) {
  return _mm_set_epi64x(static_cast<long long>(k[1]), static_cast<long long>(k[0]));
}

// The block at p as a lane.
template <bool Reflected>
VANTREL_PCLMUL inline __m128i Load(const std::uint8_t* p) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  if constexpr (Reflected) return v;
  return _mm_shuffle_epi8(v, _mm_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0));
}

// A lane moved forward by the distance of k, onto the lane `next` found there.
VANTREL_PCLMUL inline __m128i Fold(__m128i x, __m128i k, __m128i next) {
  return _mm_xor_si128(
      _mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x00), _mm_clmulepi64_si128(x, k, 0x11)), next);
}

// The carry-less product of two 64-bit words: (low, high) in a lane.
VANTREL_PCLMUL inline __m128i Product(std::uint64_t a, std::uint64_t b) {
  return _mm_clmulepi64_si128(_mm_cvtsi64_si128(static_cast<long long>(a)),
                              _mm_cvtsi64_si128(static_cast<long long>(b)), 0x00);
}

VANTREL_PCLMUL inline std::uint64_t Low(__m128i x) {
  return static_cast<std::uint64_t>(_mm_cvtsi128_si64(x));
}
VANTREL_PCLMUL inline std::uint64_t High(__m128i x) {
  return static_cast<std::uint64_t>(_mm_extract_epi64(x, 1));
}

// The register a last lane F leaves: F * x^64 mod G. The high half of F is
// folded onto the low one (S = F_hi * (x^128 mod G) + F_lo * x^64, 128
// bits), then S is reduced by Barrett: q = floor(S_hi * mu / x^64),
// S mod G = S_lo + low 64 bits of q * G. Reflected, each product comes out
// one bit short and is shifted back.
template <bool Reflected>
VANTREL_PCLMUL inline std::uint64_t Reduce(const CrcFoldConstants& k, __m128i f) {
  if constexpr (Reflected) {
    const __m128i s = Product(Low(f), k.final);
    const std::uint64_t sHi = Low(s) ^ High(f);  // the reflected high half of S
    const std::uint64_t sLo = High(s);
    const std::uint64_t q = (Low(Product(sHi, k.mu)) << 1) ^ sHi;
    const __m128i qg = Product(q, k.poly);
    return sLo ^ (High(qg) << 1) ^ (Low(qg) >> 63);
  } else {
    const __m128i s = Product(High(f), k.final);
    const std::uint64_t sHi = High(s) ^ Low(f);
    const std::uint64_t sLo = Low(s);
    const std::uint64_t q = High(Product(sHi, k.mu)) ^ sHi;
    return sLo ^ Low(Product(q, k.poly));
  }
}

// The register in a lane, placed over the first block's first 64 bits.
template <bool Reflected>
VANTREL_PCLMUL inline __m128i RegisterLane(std::uint64_t reg) {
  return Reflected ? _mm_set_epi64x(0, static_cast<long long>(reg))
                   : _mm_set_epi64x(static_cast<long long>(reg), 0);
}

// Whole 16-byte blocks on eight lanes (128 bytes a round) from 256 bytes
// on, then on one lane; n >= 16 on entry. `carried` is the lane the wider
// path hands on, or null: then the register is laid over the first block.
template <bool Reflected>
VANTREL_PCLMUL std::size_t FoldLanes(const CrcFoldConstants& k, std::uint64_t& reg,
                                     const std::uint8_t* p, std::size_t n, const __m128i* carried) {
  const std::uint8_t* const start = p;
  const __m128i k128 = Pair(k.fold128);
  __m128i x;
  if (carried) {
    x = *carried;
  } else if (n >= 256) {
    const __m128i k1024 = Pair(k.fold1024);
    __m128i a[8];
    for (int i = 0; i < 8; ++i) a[i] = Load<Reflected>(p + 16 * i);
    a[0] = _mm_xor_si128(a[0], RegisterLane<Reflected>(reg));
    p += 128;
    n -= 128;
    for (; n >= 128; p += 128, n -= 128) {
      for (int i = 0; i < 8; ++i) a[i] = Fold(a[i], k1024, Load<Reflected>(p + 16 * i));
    }
    x = a[0];
    for (int i = 1; i < 8; ++i) x = Fold(x, k128, a[i]);
  } else {
    x = _mm_xor_si128(Load<Reflected>(p), RegisterLane<Reflected>(reg));
    p += 16;
    n -= 16;
  }
  for (; n >= 16; p += 16, n -= 16) x = Fold(x, k128, Load<Reflected>(p));
  reg = Reduce<Reflected>(k, x);
  return static_cast<std::size_t>(p - start);
}

// The lane in all four places, and lane i of z. (The masked forms: GCC 12
// warns falsely about the undefined vector the plain ones start from.)
VANTREL_VPCLMUL inline __m512i Broadcast(__m128i x) {
  return _mm512_maskz_broadcast_i32x4(0xFFFF, x);
}
template <int I>
VANTREL_VPCLMUL inline __m128i Lane(__m512i z) {
  return _mm512_maskz_extracti32x4_epi32(0xF, z, I);
}

template <bool Reflected>
VANTREL_VPCLMUL inline __m512i Load512(const std::uint8_t* p) {
  const __m512i v = _mm512_loadu_si512(p);
  if constexpr (Reflected) return v;
  const __m128i swap = _mm_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
  return _mm512_shuffle_epi8(v, Broadcast(swap));
}

// Four lanes moved forward by the distance of k, onto `next`.
VANTREL_VPCLMUL inline __m512i Fold512(__m512i x, __m512i k, __m512i next) {
  return _mm512_ternarylogic_epi64(_mm512_clmulepi64_epi128(x, k, 0x00),
                                   _mm512_clmulepi64_epi128(x, k, 0x11), next, 0x96);
}

// How far ahead of the folding the wide loop asks for memory: the
// hardware's own prefetch alone leaves a long input's loads waiting.
constexpr std::size_t kFetchAhead = 8192;

// Four 512-bit registers (256 bytes a round) from 256 bytes on, one from
// 128, then its four lanes into one and the 16-byte blocks left by the
// lane loop. The four-register loop asks for the lines kFetchAhead bytes
// on; near the end, for the round's own lines, which are there already.
template <bool Reflected>
VANTREL_VPCLMUL std::size_t FoldWide(const CrcFoldConstants& k, std::uint64_t& reg,
                                     const std::uint8_t* p, std::size_t n) {
  if (n < 128) return FoldLanes<Reflected>(k, reg, p, n, nullptr);
  const __m512i k512 = Broadcast(Pair(k.fold512));
  __m512i z =
      _mm512_xor_si512(Load512<Reflected>(p), _mm512_zextsi128_si512(RegisterLane<Reflected>(reg)));
  std::size_t done = 64;
  if (n >= 256) {
    const __m512i k2048 = Broadcast(Pair(k.fold2048));
    __m512i z1 = Load512<Reflected>(p + 64);
    __m512i z2 = Load512<Reflected>(p + 128);
    __m512i z3 = Load512<Reflected>(p + 192);
    for (done = 256; n - done >= 256; done += 256) {
      const std::uint8_t* q = p + done;
      const char* ahead =
          reinterpret_cast<const char*>(n - done >= kFetchAhead + 256 ? q + kFetchAhead : q);
      for (int i = 0; i < 4; ++i) _mm_prefetch(ahead + 64 * i, _MM_HINT_T0);
      z = Fold512(z, k2048, Load512<Reflected>(q));
      z1 = Fold512(z1, k2048, Load512<Reflected>(q + 64));
      z2 = Fold512(z2, k2048, Load512<Reflected>(q + 128));
      z3 = Fold512(z3, k2048, Load512<Reflected>(q + 192));
    }
    z = Fold512(Fold512(Fold512(z, k512, z1), k512, z2), k512, z3);
  }
  for (; n - done >= 64; done += 64) z = Fold512(z, k512, Load512<Reflected>(p + done));

  const __m128i k128 = Pair(k.fold128);
  __m128i x = Lane<0>(z);
  x = Fold(x, k128, Lane<1>(z));
  x = Fold(x, k128, Lane<2>(z));
  x = Fold(x, k128, Lane<3>(z));
  if (n - done < 16) {
    reg = Reduce<Reflected>(k, x);
    return done;
  }
  return done + FoldLanes<Reflected>(k, reg, p + done, n - done, &x);
}

}  // namespace

bool CpuHasCrcPath(CrcPath path) {
  switch (path) {
    case CrcPath::kSlicing:
      return true;
    case CrcPath::kPclmul:
      return __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    case CrcPath::kVpclmul:
      return kWideRegistersUsable && CpuHasCrcPath(CrcPath::kPclmul) &&
             __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
             __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("vpclmulqdq");
  }
  return false;
}

std::size_t CpuCrcFold(CrcPath path, const CrcFoldConstants& k, std::uint64_t& reg,
                       const std::uint8_t* p, std::size_t n) {
  if (path == CrcPath::kVpclmul) {
    return k.reflected ? FoldWide<true>(k, reg, p, n) : FoldWide<false>(k, reg, p, n);
  }
  return k.reflected ? FoldLanes<true>(k, reg, p, n, nullptr)
                     : FoldLanes<false>(k, reg, p, n, nullptr);
}

}  // namespace vantrel

#else

namespace vantrel {

bool CpuHasCrcPath(CrcPath path) { return path == CrcPath::kSlicing; }

std::size_t CpuCrcFold(CrcPath, const CrcFoldConstants&, std::uint64_t&, const std::uint8_t*,
                       std::size_t) {
  return 0;
}

}  // namespace vantrel

#endif
