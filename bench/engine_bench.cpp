// Times one whole calculation run against the numeric bit-serial form of the
// same four CRCs on the same data.
#include <benchmark/benchmark.h>

#include <optional>
#include <random>
#include <string>

#include "engine/calculator.h"
#include "engine/given_values.h"
#include "support/numeric_crc.h"

namespace {

using vantrel::Calculator;
using vantrel::GivenValues;
using vantrel::Text;

std::basic_string<std::uint8_t> RandomBytes(std::size_t count) {
  std::mt19937 random(42);
  std::basic_string<std::uint8_t> bytes(count, 0);
  for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
  return bytes;
}

Text HexOf(const std::basic_string<std::uint8_t>& bytes) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  Text text;
  for (const auto byte : bytes) {
    text.push_back(kDigits[byte >> 4]);
    text.push_back(kDigits[byte & 0xF]);
  }
  return text;
}

Text BitsOf(std::size_t count) {
  std::mt19937 random(7);
  Text bits(count, u'0');
  for (auto& c : bits) c = (random() & 1) ? u'1' : u'0';
  return bits;
}

// One click on "Calculate" in byte entry with "FFFFh" and the complement.
// `run` is Calculate (the registers on the CRC core) or CalculateInCells.
void WholeRunByteEntry(benchmark::State& state,
                       std::optional<vantrel::Refusal> (Calculator::*run)()) {
  GivenValues window(HexOf(RandomBytes(static_cast<std::size_t>(state.range(0)))), true, 2, true);
  Calculator calculator(window);
  calculator.SetByteEntryFields();
  for (auto _ : state) {
    (calculator.*run)();
    benchmark::DoNotOptimize(window.results);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_WholeRunByteEntry(benchmark::State& state) {
  WholeRunByteEntry(state, &Calculator::Calculate);
}
BENCHMARK(BM_WholeRunByteEntry)
    ->Arg(0)
    ->Arg(64)
    ->Arg(1024)
    ->Arg(16383)
    ->Unit(benchmark::kMicrosecond);

// The same run with every bit through the cells, as before the CRC core.
void BM_WholeRunByteEntryInCells(benchmark::State& state) {
  WholeRunByteEntry(state, &Calculator::CalculateInCells);
}
BENCHMARK(BM_WholeRunByteEntryInCells)->Arg(16383)->Unit(benchmark::kMicrosecond);

// The numeric form of the four CRCs on the same bytes, with the result texts.
void BM_NumericByteEntry(benchmark::State& state) {
  const auto bytes = RandomBytes(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    auto texts = vantrel::numeric::Texts(vantrel::numeric::OfBytes(bytes, {2, true, 0}));
    benchmark::DoNotOptimize(texts);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NumericByteEntry)
    ->Arg(0)
    ->Arg(64)
    ->Arg(1024)
    ->Arg(16383)
    ->Unit(benchmark::kMicrosecond);

// The numeric form again, one CRC after the other.
void BM_NumericByteEntryOneByOne(benchmark::State& state) {
  const auto bytes = RandomBytes(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    auto texts = vantrel::numeric::Texts(vantrel::numeric::OfBytesOneByOne(bytes, {2, true, 0}));
    benchmark::DoNotOptimize(texts);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NumericByteEntryOneByOne)
    ->Arg(0)
    ->Arg(64)
    ->Arg(1024)
    ->Arg(16383)
    ->Unit(benchmark::kMicrosecond);

void BM_WholeRunBitEntry(benchmark::State& state) {
  GivenValues window(BitsOf(static_cast<std::size_t>(state.range(0))), false, 2, true);
  Calculator calculator(window);
  calculator.SetBitEntryFields();
  for (auto _ : state) {
    calculator.Calculate();
    benchmark::DoNotOptimize(window.results);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WholeRunBitEntry)->Arg(32765)->Unit(benchmark::kMicrosecond);

void BM_NumericBitEntry(benchmark::State& state) {
  const Text bits = BitsOf(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    auto texts = vantrel::numeric::Texts(vantrel::numeric::OfBits(bits, {2, true, 0}));
    benchmark::DoNotOptimize(texts);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NumericBitEntry)->Arg(32765)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
