// Frames per second of a whole capture's check: 1 000 000 frames (8 to 64
// data bytes and their CRC_A, fixed seed, reader and tag in turn) as a
// Proxmark3 binary trace, read and judged frame by frame against ISO
// 14443-A (named, and found by auto) with one verdict line written per
// frame, in-process and as vantrel-crc trace (named, auto, --json); beside
// vantrel-crc check --model CRC-A as a process over the same frames as text
// (and the tool before, from VANTREL_BASELINE_CRC); and the resident memory
// while 4 000 000 frames stream through. Run with --benchmark_enable_random_interleaving=true so
// that the forms take turns and share the machine's load alike.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/crc/catalogue.h"
#include "engine/frames/frame_crc.h"
#include "engine/frames/pm3_trace.h"
#include "engine/frames/trace_check.h"
#include "support/process.h"
#include "support/trace_writer.h"

namespace {

constexpr int kFrames = 1000000;

// The frames as a binary trace and as lines of hex, written on first use
// and removed when the program ends.
struct Capture {
  Capture();
  vantrel::testing::TempFile binary;
  vantrel::testing::TempFile text;
};

Capture::Capture() {
  const vantrel::CrcEngine engine(*vantrel::FindCrcModel("CRC-A"));
  std::mt19937 random(20261225);
  std::uniform_int_distribution<int> length(8, 64);
  std::uniform_int_distribution<int> byte(0, 255);
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string trace;
  std::string text;
  vantrel::tracewriter::Record record;
  for (int i = 0; i < kFrames; ++i) {
    record.fromTag = i % 2 == 1;
    record.timestamp = static_cast<std::uint32_t>(i) * 1000u;
    record.data.resize(static_cast<std::size_t>(length(random)));
    for (std::uint8_t& b : record.data) b = static_cast<std::uint8_t>(byte(random));
    const std::vector<std::uint8_t> sent = vantrel::SentCrc(engine, record.data, false).value();
    record.data.insert(record.data.end(), sent.begin(), sent.end());
    vantrel::tracewriter::AppendRecord(trace, record);
    for (std::uint8_t b : record.data) {
      text += kHex[b >> 4];
      text += kHex[b & 15];
    }
    text += '\n';
  }
  binary.Write(trace);
  this->text.Write(text);
}

const Capture& Frames() {
  static const Capture capture;
  return capture;
}

// Reads the binary trace and writes one verdict line a frame to /dev/null.
void TraceEngine(benchmark::State& state, bool autoPick) {
  const std::string& path = Frames().binary.Path();
  for (auto _ : state) {
    std::ifstream file(path, std::ios::binary);
    vantrel::StreamInput input(file);
    vantrel::Pm3TraceReader reader(input);
    std::FILE* out = std::fopen("/dev/null", "w");
    std::string line;  // the output, written in blocks
    vantrel::TraceScheme scheme;
    if (!autoPick) scheme.protocol = vantrel::FindTraceProtocol("iso14443a");
    vantrel::TraceChecker checker(scheme, [&](std::uint64_t index, const vantrel::TraceFrame& frame,
                                              const vantrel::FrameVerdict& verdict) {
      char number[24];
      line.append(number, std::to_chars(number, number + sizeof number, index).ptr);
      line += ' ';
      line += vantrel::DirectionName(frame.direction);
      line += ' ';
      static constexpr char kHex[] = "0123456789ABCDEF";
      const std::size_t at = line.size();
      line.resize(at + 2 * frame.bytes.size());
      char* p = line.data() + at;
      for (std::uint8_t b : frame.bytes) {
        *p++ = kHex[b >> 4];
        *p++ = kHex[b & 15];
      }
      line += ' ';
      vantrel::AppendVerdictText(line, verdict, frame.direction);
      line += '\n';
      if (line.size() >= 1 << 16) {
        std::fwrite(line.data(), 1, line.size(), out);
        line.clear();
      }
    });
    vantrel::TraceFrame frame;
    std::string damage;
    for (vantrel::TraceStep step; (step = reader.Next(frame, damage)) != vantrel::TraceStep::End;) {
      if (step == vantrel::TraceStep::Frame) checker.Add(frame);
    }
    checker.Finish();
    std::fwrite(line.data(), 1, line.size(), out);
    std::fclose(out);
    if (checker.Summary().Total().crcOk != static_cast<std::uint64_t>(kFrames)) {
      throw std::runtime_error("the trace's frames were not all right");
    }
  }
  state.counters["frames_per_second"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kFrames, benchmark::Counter::kIsRate);
}

void TraceNamedProtocol(benchmark::State& state) { TraceEngine(state, false); }
void TraceAuto(benchmark::State& state) { TraceEngine(state, true); }

// One process over one of the files; its exit status must be 0.
void Process(benchmark::State& state, const std::string& program,
             const std::vector<std::string>& args, const std::string& path) {
  for (auto _ : state) {
    if (vantrel::testing::RunProcessOnFile(program, args, path) != 0) {
      throw std::runtime_error(program + " failed on the frame file");
    }
  }
  state.counters["frames_per_second"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kFrames, benchmark::Counter::kIsRate);
}

void CheckModelText(benchmark::State& state) {
  Process(state, VANTREL_CRC_BINARY, {"check", "--model", "CRC-A"}, Frames().text.Path());
}
void TraceCommandNamed(benchmark::State& state) {
  Process(state, VANTREL_CRC_BINARY, {"trace", "--protocol", "iso14443a"}, Frames().binary.Path());
}
void TraceCommandAuto(benchmark::State& state) {
  Process(state, VANTREL_CRC_BINARY, {"trace"}, Frames().binary.Path());
}
void TraceCommandJson(benchmark::State& state) {
  Process(state, VANTREL_CRC_BINARY, {"trace", "--json", "--protocol", "iso14443a"},
          Frames().binary.Path());
}
// The same check by the tool as it was before (VANTREL_BASELINE_CRC, when
// set), for the old/new ratio.
void BaselineCheckModelText(benchmark::State& state) {
  const char* baseline = std::getenv("VANTREL_BASELINE_CRC");
  if (baseline == nullptr) {
    state.SkipWithError("VANTREL_BASELINE_CRC is not set");
    return;
  }
  Process(state, baseline, {"check", "--model", "CRC-A"}, Frames().text.Path());
}

// Resident memory now, in KiB, from /proc/self/statm.
double ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  double size = 0;
  double resident = 0;
  statm >> size >> resident;
  return resident * 4.0;
}

// Frames of a binary trace made as they are read: nothing is stored.
class StreamedTrace : public vantrel::ByteInput {
 public:
  explicit StreamedTrace(std::uint64_t frames) : left_(frames) {}
  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    while (pending_.size() - pos_ < size && left_ > 0) {
      pending_.erase(0, pos_);
      pos_ = 0;
      record_.fromTag = left_ % 2 == 0;
      record_.data.assign(16 + left_ % 32, static_cast<std::uint8_t>(left_));
      vantrel::tracewriter::AppendRecord(pending_, record_);
      --left_;
    }
    const std::size_t n = std::min(size, pending_.size() - pos_);
    std::copy_n(pending_.data() + pos_, n, buffer);
    pos_ += n;
    return static_cast<std::ptrdiff_t>(n);
  }
  std::string Error() const override { return {}; }

 private:
  std::uint64_t left_;
  std::string pending_;
  std::size_t pos_ = 0;
  vantrel::tracewriter::Record record_;
};

// Memory while 4 000 000 frames stream through auto: resident memory after
// the first 100 000 and at the end; the two stay alike.
void TraceMemory(benchmark::State& state) {
  constexpr std::uint64_t kStreamed = 4000000;
  double early = 0;
  double late = 0;
  for (auto _ : state) {
    StreamedTrace input(kStreamed);
    vantrel::Pm3TraceReader reader(input);
    std::uint64_t seen = 0;
    vantrel::TraceChecker checker(
        {}, [&](std::uint64_t index, const vantrel::TraceFrame&, const vantrel::FrameVerdict&) {
          seen = index;
          if (index == 100000) early = ResidentKiB();
        });
    vantrel::TraceFrame frame;
    std::string damage;
    for (vantrel::TraceStep step; (step = reader.Next(frame, damage)) != vantrel::TraceStep::End;) {
      if (step == vantrel::TraceStep::Frame) checker.Add(frame);
    }
    checker.Finish();
    late = ResidentKiB();
    if (seen != kStreamed) throw std::runtime_error("frames went missing");
  }
  state.counters["rss_kib_after_100k"] = early;
  state.counters["rss_kib_after_4M"] = late;
}

BENCHMARK(TraceNamedProtocol)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(TraceAuto)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(CheckModelText)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(TraceCommandNamed)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(TraceCommandAuto)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(TraceCommandJson)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BaselineCheckModelText)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(TraceMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
