// The CRC search on the two reference cases, every reflection and both byte
// orders searched in one run, nothing known: width 16 from five frames of
// 12 to 32 bytes, and width 32 from six frames of which two pairs have one
// length each; beside them, the floor of trying every width-16 poly.
#include <benchmark/benchmark.h>

#include "engine/crc/catalogue.h"
#include "engine/crc/crc_engine.h"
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

}  // namespace
}  // namespace vantrel

BENCHMARK_MAIN();
