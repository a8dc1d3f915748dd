// The core's paths side by side: slicing, PCLMULQDQ and VPCLMULQDQ folding
// over 1 MiB for seven models, and over 256 MiB beside a plain read of the
// same buffer (a word sum, memchr for a byte it lacks and AVX-512 loads of
// whole lines), the fastest of which is the memory read bandwidth in the
// same run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "engine/crc/catalogue.h"
#include "engine/crc/crc_engine.h"
#include "engine/crc/crc_tables.h"

namespace {

using vantrel::CrcEngine;
using vantrel::CrcPath;

const char* const kModels[] = {"CRC-32/ISO-HDLC", "CRC-32/ISCSI",   "CRC-64/XZ", "CRC-16/KERMIT",
                               "CRC-16/XMODEM",   "CRC-24/OPENPGP", "CRC-40/GSM"};
constexpr CrcPath kPaths[] = {CrcPath::kSlicing, CrcPath::kPclmul, CrcPath::kVpclmul};

// A buffer of `size` pseudo-random bytes, none of them 0xFF (so memchr
// reads it all), made once.
std::vector<std::uint8_t> MakeBuffer(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  std::uint64_t x = 0x9E3779B97F4A7C15u;
  for (auto& b : bytes) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    b = static_cast<std::uint8_t>(x % 255);
  }
  return bytes;
}

const std::vector<std::uint8_t>& OneMiB() {
  static const auto data = MakeBuffer(std::size_t{1} << 20);
  return data;
}

const std::vector<std::uint8_t>& Large() {
  static const auto data = MakeBuffer(std::size_t{256} << 20);
  return data;
}

// One CRC of the buffer per iteration by the model and path of the
// arguments.
void RunPath(benchmark::State& state, const std::vector<std::uint8_t>& data) {
  const auto& model = *vantrel::FindCrcModel(kModels[state.range(0)]);
  const auto path = kPaths[state.range(1)];
  if (!vantrel::CrcPathOnThisCpu(path)) {
    state.SkipWithError("this CPU lacks the path");
    return;
  }
  const CrcEngine engine(model);
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine.Finish(engine.UpdateOn(path, engine.Start(), data)));
  }
  state.SetLabel(std::string(model.name) + " " + std::string(vantrel::CrcPathName(path)));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}

void BM_PathOneMiB(benchmark::State& state) { RunPath(state, OneMiB()); }
// Each model's paths one after the other, so that their ratios come from
// neighbouring runs.
void ModelsThenPaths(benchmark::internal::Benchmark* b, std::initializer_list<int> models) {
  for (int m : models) {
    for (int p = 0; p < 3; ++p) b->Args({m, p});
  }
}
BENCHMARK(BM_PathOneMiB)->Apply([](auto* b) {
                          ModelsThenPaths(b, {0, 1, 2, 3, 4, 5, 6});
                        }) -> Unit(benchmark::kMicrosecond);

void BM_Path256MiB(benchmark::State& state) { RunPath(state, Large()); }
BENCHMARK(BM_Path256MiB)->Apply([](auto* b) {
                          ModelsThenPaths(b, {0, 2, 4});
                        }) -> Unit(benchmark::kMillisecond);

// The memory read bandwidth: the sum of the buffer's 64-bit words, and
// memchr for a byte it lacks.
void BM_ReadSum256MiB(benchmark::State& state) {
  const auto& data = Large();
  for (auto _ : state) {
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i + 8 <= data.size(); i += 8) {
      std::uint64_t word;
      std::memcpy(&word, data.data() + i, 8);
      sum += word;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_ReadSum256MiB)->Unit(benchmark::kMillisecond);

void BM_ReadMemchr256MiB(benchmark::State& state) {
  const auto& data = Large();
  for (auto _ : state) benchmark::DoNotOptimize(std::memchr(data.data(), 0xFF, data.size()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_ReadMemchr256MiB)->Unit(benchmark::kMillisecond);

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The OR of the buffer's 64-byte lines from its first 64-byte boundary on,
// on four AVX-512 registers; with `ahead` > 0 asking for the lines that far
// on as it goes, as the wide folding loop does.
__attribute__((target("avx512f"))) std::uint64_t ReadAvx512(const std::uint8_t* p, std::size_t n,
                                                            std::size_t ahead) {
  const std::size_t head = (0 - reinterpret_cast<std::uintptr_t>(p)) & 63;
  p += head;
  n -= head;
  __m512i a = _mm512_setzero_si512(), b = a, c = a, d = a;
  for (std::size_t i = 0; i + 256 <= n; i += 256) {
    if (ahead > 0 && n - i >= ahead + 256) {
      for (int l = 0; l < 4; ++l) {
        _mm_prefetch(reinterpret_cast<const char*>(p + i + ahead) + 64 * l, _MM_HINT_T0);
      }
    }
    a = _mm512_or_si512(a, _mm512_load_si512(p + i));
    b = _mm512_or_si512(b, _mm512_load_si512(p + i + 64));
    c = _mm512_or_si512(c, _mm512_load_si512(p + i + 128));
    d = _mm512_or_si512(d, _mm512_load_si512(p + i + 192));
  }
  const __m512i all = _mm512_or_si512(_mm512_or_si512(a, b), _mm512_or_si512(c, d));
  std::uint64_t words[8];
  _mm512_storeu_si512(words, all);
  std::uint64_t any = 0;
  for (const std::uint64_t w : words) any |= w;
  return any;
}

// A tuned read: AVX-512 loads of whole lines, without and with asking
// ahead (8 KiB, the folding loop's distance).
void BM_ReadAvx512_256MiB(benchmark::State& state) {
  if (!__builtin_cpu_supports("avx512f")) {
    state.SkipWithError("this CPU lacks AVX-512");
    return;
  }
  const auto& data = Large();
  const auto ahead = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(ReadAvx512(data.data(), data.size(), ahead));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_ReadAvx512_256MiB)->Arg(0)->Arg(8192)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

namespace {

// Short inputs, where the tables and folding cross over: the slicing
// tables against the folding itself (without the length below which the
// engine keeps to the tables), CRC-32/ISO-HDLC.
void BM_ShortFold(benchmark::State& state) {
  const auto& model = *vantrel::FindCrcModel("CRC-32/ISO-HDLC");
  const auto path = kPaths[state.range(1)];
  if (!vantrel::CrcPathOnThisCpu(path)) {
    state.SkipWithError("this CPU lacks the path");
    return;
  }
  const CrcEngine engine(model);
  const auto tables = vantrel::SharedCrcTables(model.width, model.poly, model.refin);
  const std::span<const std::uint8_t> data(OneMiB().data(), state.range(0));
  for (auto _ : state) {
    if (path == CrcPath::kSlicing) {
      benchmark::DoNotOptimize(engine.UpdateOn(path, engine.Start(), data));
    } else {
      auto reg = static_cast<std::uint64_t>(engine.Start());
      const std::size_t folded =
          vantrel::CpuCrcFold(path, tables->fold, reg, data.data(), data.size());
      benchmark::DoNotOptimize(engine.UpdateOn(CrcPath::kSlicing, reg, data.subspan(folded)));
    }
  }
  state.SetLabel(std::string(vantrel::CrcPathName(path)));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_ShortFold)->ArgsProduct({{16, 32, 48, 64, 96, 128, 192, 256, 512}, {0, 1, 2}});

}  // namespace
