// Throughput of vantrel-crc over a file of 10 000 random frames of 8 to 64
// bytes on standard input, in frames per second, for each output form and
// for one model. bench/cli/compare_with_crcmod.py sets the tool beside a
// Python script over a million frames.
#include <benchmark/benchmark.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/process.h"

namespace {

constexpr int kFrames = 10000;

// The frames, one line of upper-case hexadecimal pairs each, with a fixed
// seed so that every run times the same input.
std::string RandomFrames() {
  std::mt19937 random(20261221);
  std::uniform_int_distribution<int> length(8, 64);
  std::uniform_int_distribution<int> byte(0, 255);
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string frames;
  for (int frame = 0; frame < kFrames; ++frame) {
    std::string line;
    for (int n = length(random); n > 0; --n) {
      const int value = byte(random);
      line += kHex[value >> 4];
      line += kHex[value & 0xF];
    }
    frames += line + '\n';
  }
  return frames;
}

// The frame file, written on first use and removed when the program ends.
struct FrameFile {
  FrameFile() { file.Write(RandomFrames()); }
  vantrel::testing::TempFile file;
};

const std::string& FramesPath() {
  static const FrameFile frames;
  return frames.file.Path();
}

// Runs the tool once over the frame file, its output thrown away.
void RunOverFrames(const std::vector<std::string>& options) {
  if (vantrel::testing::RunProcessOnFile(VANTREL_CRC_BINARY, options, FramesPath()) != 0) {
    throw std::runtime_error("vantrel-crc failed on the frame file");
  }
}

void Frames(benchmark::State& state, const std::vector<std::string>& options) {
  FramesPath();
  for (auto _ : state) RunOverFrames(options);
  state.counters["frames_per_second"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kFrames, benchmark::Counter::kIsRate);
}

void HumanOutput(benchmark::State& state) { Frames(state, {}); }
void JsonOutput(benchmark::State& state) { Frames(state, {"--json"}); }
void TsvOutput(benchmark::State& state) { Frames(state, {"--tsv"}); }
void ModelOutput(benchmark::State& state) { Frames(state, {"--tsv", "--model", "CRC-32"}); }

BENCHMARK(HumanOutput)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(JsonOutput)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TsvOutput)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ModelOutput)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
