// The CRC core over 1 MiB beside a plain byte-wise table form (one table
// lookup per byte) of the same model, in the same run.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/crc/catalogue.h"
#include "engine/crc/crc_engine.h"

namespace {

using vantrel::CrcEngine;
using vantrel::CrcModel;

constexpr std::size_t kMiB = 1 << 20;

const std::vector<std::uint8_t>& Data() {
  static const std::vector<std::uint8_t> data = [] {
    std::mt19937 random(99);
    std::vector<std::uint8_t> bytes(kMiB);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
  }();
  return data;
}

// The byte-wise table form for widths 8 to 32: a reflected register shifts
// right, an unreflected one left with its top byte indexing the table.
class ByteTable {
 public:
  explicit ByteTable(const CrcModel& m) : m_(m) {
    const auto poly =
        static_cast<std::uint32_t>(m.refin ? vantrel::Reflect(m.poly, m.width) : m.poly);
    const std::uint32_t top = 1u << (m.width - 1);
    for (std::uint32_t b = 0; b < 256; ++b) {
      std::uint32_t r = m.refin ? b : b << (m.width - 8);
      for (int i = 0; i < 8; ++i) {
        if (m.refin) {
          r = (r & 1) ? (r >> 1) ^ poly : r >> 1;
        } else {
          r = (r & top) ? (r << 1) ^ poly : r << 1;
        }
      }
      table_[b] = m.refin ? r : r & Mask();
    }
  }

  std::uint32_t Bytes(const std::vector<std::uint8_t>& data) const {
    std::uint32_t r =
        static_cast<std::uint32_t>(m_.refin ? vantrel::Reflect(m_.init, m_.width) : m_.init);
    if (m_.refin) {
      for (std::uint8_t b : data) r = (r >> 8) ^ table_[(r ^ b) & 0xFF];
    } else {
      const int shift = m_.width - 8;
      for (std::uint8_t b : data) r = ((r << 8) & Mask()) ^ table_[((r >> shift) ^ b) & 0xFF];
    }
    return r ^ static_cast<std::uint32_t>(m_.xorout);
  }

 private:
  std::uint32_t Mask() const { return static_cast<std::uint32_t>(vantrel::CrcMask(m_.width)); }
  CrcModel m_;
  std::array<std::uint32_t, 256> table_{};
};

const char* const kModels[] = {"CRC-16/KERMIT", "CRC-16/XMODEM", "CRC-32/ISO-HDLC"};

// One CRC of the 1 MiB block per iteration, by the core or the byte-wise
// table form.
template <typename Form>
void BM_OneMiB(benchmark::State& state) {
  const CrcModel& model = *vantrel::FindCrcModel(kModels[state.range(0)]);
  const Form form(model);
  for (auto _ : state) benchmark::DoNotOptimize(form.Bytes(Data()));
  state.SetLabel(std::string(model.name));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kMiB));
}
BENCHMARK_TEMPLATE(BM_OneMiB, CrcEngine)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_OneMiB, ByteTable)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// The core on the widest words: slicing-by-16 at width 64, the 128-bit
// byte table at width 82.
void BM_CoreWideOneMiB(benchmark::State& state) {
  const char* const names[] = {"CRC-64/XZ", "CRC-82/DARC"};
  const CrcModel& model = *vantrel::FindCrcModel(names[state.range(0)]);
  const CrcEngine engine(model);
  for (auto _ : state) benchmark::DoNotOptimize(engine.Bytes(Data()));
  state.SetLabel(std::string(model.name));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kMiB));
}
BENCHMARK(BM_CoreWideOneMiB)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

// Both agree before anything is timed.
[[maybe_unused]] const bool kAgree = [] {
  for (const char* name : kModels) {
    const CrcModel& model = *vantrel::FindCrcModel(name);
    if (CrcEngine(model).Bytes(Data()) != ByteTable(model).Bytes(Data())) std::abort();
  }
  return true;
}();

}  // namespace

namespace {

// Building a model's tables, which the first engine for it does.
void BM_TableBuild(benchmark::State& state) {
  const CrcModel& model = *vantrel::FindCrcModel(kModels[state.range(0)]);
  for (auto _ : state) {
    benchmark::DoNotOptimize(vantrel::MakeCrcTables(model.width, model.poly, model.refin));
  }
  state.SetLabel(std::string(model.name));
}
BENCHMARK(BM_TableBuild)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// Making an engine for a model in use, whose tables are shared.
void BM_EngineSetUp(benchmark::State& state) {
  const CrcModel& model = *vantrel::FindCrcModel(kModels[state.range(0)]);
  for (auto _ : state) {
    CrcEngine engine(model);
    benchmark::DoNotOptimize(engine);
  }
  state.SetLabel(std::string(model.name));
}
BENCHMARK(BM_EngineSetUp)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
