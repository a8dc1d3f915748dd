// Frames per second of vantrel-crc's frame commands, each run as a process
// over a file of random frames (8 to 64 data bytes, fixed seed) finished
// with their ISO 15693 CRC:
//   - check with a setting over 1 000 000 frames, beside the plain
//     four-result batch (human and --tsv) over the same file;
//   - check without a setting and identify over the whole catalogue, on the
//     first 20 000 frames.
// Run with --benchmark_enable_random_interleaving=true so that the forms
// take turns and share the machine's load alike.
#include <benchmark/benchmark.h>

#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/crc/catalogue.h"
#include "engine/frames/frame_crc.h"
#include "support/process.h"

namespace {

constexpr int kFrames = 1000000;
constexpr int kCatalogueFrames = 20000;

// count frames, one line of uppercase hex each, the data followed by its
// CRC-16/IBM-SDLC (the ISO 15693 tag's setting) as sent.
std::string FinishedFrames(int count) {
  const vantrel::CrcEngine engine(*vantrel::FindCrcModel("CRC-16/IBM-SDLC"));
  std::mt19937 random(20261222);
  std::uniform_int_distribution<int> length(8, 64);
  std::uniform_int_distribution<int> byte(0, 255);
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string frames;
  std::vector<std::uint8_t> data;
  for (int frame = 0; frame < count; ++frame) {
    data.resize(static_cast<std::size_t>(length(random)));
    for (std::uint8_t& b : data) b = static_cast<std::uint8_t>(byte(random));
    const std::vector<std::uint8_t> sent = vantrel::SentCrc(engine, data, false).value();
    for (const std::vector<std::uint8_t>* part : {&std::as_const(data), &sent}) {
      for (std::uint8_t b : *part) {
        frames += kHex[b >> 4];
        frames += kHex[b & 15];
      }
    }
    frames += '\n';
  }
  return frames;
}

// A frame file, written on first use and removed when the program ends.
struct FrameFile {
  explicit FrameFile(int count) { file.Write(FinishedFrames(count)); }
  vantrel::testing::TempFile file;
};

const std::string& FramesPath(int count) {
  static const FrameFile all(kFrames);
  static const FrameFile few(kCatalogueFrames);
  return count == kFrames ? all.file.Path() : few.file.Path();
}

void Frames(benchmark::State& state, int count, const std::vector<std::string>& options) {
  const std::string& path = FramesPath(count);
  for (auto _ : state) {
    if (vantrel::testing::RunProcessOnFile(VANTREL_CRC_BINARY, options, path) != 0) {
      throw std::runtime_error("vantrel-crc failed on the frame file");
    }
  }
  state.counters["frames_per_second"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate);
}

void PlainFourResults(benchmark::State& state) { Frames(state, kFrames, {}); }
void PlainFourResultsTsv(benchmark::State& state) { Frames(state, kFrames, {"--tsv"}); }
void CheckWithSetting(benchmark::State& state) {
  Frames(state, kFrames, {"check", "--protocol", "iso15693-tag"});
}
void CheckWithSettingJson(benchmark::State& state) {
  Frames(state, kFrames, {"check", "--json", "--protocol", "iso15693-tag"});
}
void CheckEverySetting(benchmark::State& state) { Frames(state, kCatalogueFrames, {"check"}); }
void Identify(benchmark::State& state) { Frames(state, kCatalogueFrames, {"identify"}); }

BENCHMARK(PlainFourResults)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(PlainFourResultsTsv)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(CheckWithSetting)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(CheckWithSettingJson)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(CheckEverySetting)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(Identify)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
