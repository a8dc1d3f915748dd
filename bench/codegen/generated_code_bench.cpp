// The generated slice8 C code (compiled as C99 with -O2) beside the core's
// slicing path, over the same 1 MiB in the same run: CRC-32/ISO-HDLC and
// CRC-16/XMODEM. Run with --benchmark_repetitions=N
// --benchmark_enable_random_interleaving=true for interleaved figures.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "crc16_xmodem.h"
#include "crc32_iso_hdlc.h"
#include "engine/crc/catalogue.h"
#include "engine/crc/crc_engine.h"

namespace {

constexpr std::size_t kMiB = 1 << 20;

const std::vector<std::uint8_t>& Data() {
  static const std::vector<std::uint8_t> data = [] {
    std::mt19937 random(23);
    std::vector<std::uint8_t> bytes(kMiB);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
  }();
  return data;
}

// The core, on its slicing path where the core has a selector for it.
const vantrel::CrcEngine& Core(const char* name) {
  static const bool selected = setenv("VANTREL_CRC_PATH", "slicing", 1) == 0;
  (void)selected;
  static std::vector<std::unique_ptr<vantrel::CrcEngine>> engines;
  for (const auto& e : engines) {
    if (e->Model().name == name) return *e;
  }
  engines.push_back(std::make_unique<vantrel::CrcEngine>(*vantrel::FindCrcModel(name)));
  return *engines.back();
}

void Bytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kMiB));
}

void BM_Core_Crc32IsoHdlc(benchmark::State& state) {
  const auto& core = Core("CRC-32/ISO-HDLC");
  for (auto _ : state) benchmark::DoNotOptimize(core.Bytes(Data()));
  Bytes(state);
}

void BM_Generated_Crc32IsoHdlc(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(crc32_iso_hdlc(Data().data(), Data().size()));
  Bytes(state);
}

void BM_Core_Crc16Xmodem(benchmark::State& state) {
  const auto& core = Core("CRC-16/XMODEM");
  for (auto _ : state) benchmark::DoNotOptimize(core.Bytes(Data()));
  Bytes(state);
}

void BM_Generated_Crc16Xmodem(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(crc16_xmodem(Data().data(), Data().size()));
  Bytes(state);
}

BENCHMARK(BM_Core_Crc32IsoHdlc)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Generated_Crc32IsoHdlc)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Core_Crc16Xmodem)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Generated_Crc16Xmodem)->Unit(benchmark::kMicrosecond);

// Both give the same CRC before anything is timed.
[[maybe_unused]] const bool kAgree = [] {
  const auto& data = Data();
  if (Core("CRC-32/ISO-HDLC").Bytes(data) != crc32_iso_hdlc(data.data(), data.size())) std::abort();
  if (Core("CRC-16/XMODEM").Bytes(data) != crc16_xmodem(data.data(), data.size())) std::abort();
  return true;
}();

}  // namespace
