// The CRC search on the reference cases, every reflection and both byte
// orders searched in one run, nothing known: width 16 from five frames of
// 12 to 32 bytes, width 32 from six frames of which two pairs have one
// length each, width 64 from six frames; the hard width-16 case of three
// frames of 200, 200 and 50 bytes (every poly tried); and the search
// without a width (every width 1 to 64 and every algorithm) on six frames
// of up to 64 bytes, with the covered range found or not. Beside them, the
// floor of trying every width-16 poly with the core.
// bench/search_vs_reveng.py sets the tool's searches beside RevEng's.
#include <benchmark/benchmark.h>

#include "engine/crc/catalogue.h"
#include "engine/crc/crc_engine.h"
#include "engine/search/checksum_search.h"
#include "tests/search/search_frames.h"

namespace vantrel {
namespace {

// Frames of the given lengths built with the model, in its own order.
SearchQuery Frames(std::string_view name, const std::vector<std::size_t>& lengths) {
  const CrcModel& model = *FindCrcModel(name);
  SearchQuery query;
  query.width = model.width;
  unsigned seed = 1;
  for (std::size_t length : lengths) {
    auto frame = testing::RandomFrames(model, 1, length, length, false,
                                       testing::NaturalOrder(model), seed++);
    query.frames.push_back(std::move(frame[0]));
  }
  return query;
}

void Search(benchmark::State& state, const SearchQuery& query) {
  std::size_t found = 0;
  for (auto _ : state) {
    const SearchReport report = SearchCrc(query);
    found = report.solutions.size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["solutions"] = static_cast<double>(found);
}

void Width16FiveFrames(benchmark::State& state, std::string_view model) {
  Search(state, Frames(model, {12, 17, 22, 27, 32}));
}

void Width32SixFrames(benchmark::State& state, std::string_view model) {
  Search(state, Frames(model, {12, 12, 20, 20, 26, 32}));
}

void Width64SixFrames(benchmark::State& state, std::string_view model) {
  Search(state, Frames(model, {10, 14, 19, 25, 31, 40}));
}

void Width16LongFrames(benchmark::State& state, std::string_view model) {
  Search(state, Frames(model, {200, 200, 50}));
}

// Six frames of 20 to 64 bytes of one checksum, searched without a width.
void NoWidth(benchmark::State& state, std::string_view name, bool rangeAuto) {
  const Checksum sum = *FindChecksum(name);
  ChecksumQuery query;
  query.rangeAuto = rangeAuto;
  query.frames = testing::RandomChecked(sum, 6, 20, 62, sum.Order(), 3);
  std::size_t widths = 0;
  for (auto _ : state) {
    const ChecksumSearchReport report = SearchChecksums(query);
    widths = 0;
    for (const WidthFits& w : report.widths) widths += w.Found();
    benchmark::DoNotOptimize(widths);
  }
  state.counters["widths_fitting"] = static_cast<double>(widths);
}

// The yardstick beside it in the same run: the least that trying every
// width-16 poly one by one costs, one CRC of each frame per poly and
// refin with the core, before any init or xorout is solved for.
void Width16EveryPolyFloor(benchmark::State& state) {
  const SearchQuery query = Frames("CRC-16/ARC", {12, 17, 22, 27, 32});
  for (auto _ : state) {
    CrcValue sum = 0;
    for (unsigned poly = 1; poly < 0x10000; poly += 2) {
      for (bool refin : {false, true}) {
        CrcModel model;
        model.width = 16;
        model.poly = poly;
        model.refin = refin;
        const CrcEngine engine(model);
        for (const auto& frame : query.frames) sum ^= engine.Bytes(frame);
      }
    }
    benchmark::DoNotOptimize(sum);
  }
}

BENCHMARK(Width16EveryPolyFloor)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Width16FiveFrames, ARC, "CRC-16/ARC")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Width16FiveFrames, XMODEM, "CRC-16/XMODEM")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Width16FiveFrames, ISO_IEC_14443_3_A, "CRC-16/ISO-IEC-14443-3-A")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Width32SixFrames, ISO_HDLC, "CRC-32/ISO-HDLC")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Width32SixFrames, BZIP2, "CRC-32/BZIP2")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Width32SixFrames, ISCSI, "CRC-32/ISCSI")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Width64SixFrames, XZ, "CRC-64/XZ")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Width64SixFrames, ECMA_182, "CRC-64/ECMA-182")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Width16LongFrames, ARC, "CRC-16/ARC")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Width16LongFrames, XMODEM, "CRC-16/XMODEM")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NoWidth, ISO_HDLC, "CRC-32/ISO-HDLC", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NoWidth, KERMIT, "CRC-16/KERMIT", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NoWidth, BCC, "BCC", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NoWidth, ISO_HDLC_range, "CRC-32/ISO-HDLC", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NoWidth, BCC_range, "BCC", true)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantrel

BENCHMARK_MAIN();
