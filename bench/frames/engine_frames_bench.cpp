// The engine's frame work in one process, without the command line around
// it, over random frames of 8 to 64 bytes (fixed seed):
//   - the window's four results of hex lines: one lookup per digit
//     (FourResults) against parsing and four slicing CRCs (the batch's
//     plain path);
//   - a frame's digits to bytes a chunk at a time against a lookup per
//     digit;
//   - identifying a capture of CRC_A frames over the whole catalogue with
//     the live candidates alone, against matching every candidate on every
//     frame, and against checking the one model.
// Run with --benchmark_enable_random_interleaving=true so that the
// contenders take turns and share the machine's load alike.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/crc/catalogue.h"
#include "engine/frames/four_results.h"
#include "engine/frames/frame_match.h"
#include "engine/frames/hex_digits.h"

namespace {

using Units = std::vector<std::uint8_t>;

constexpr int kLines = 100000;

// Random frames of 8 to 64 bytes, with the CRC of `model` appended as sent
// when it is given.
std::vector<Units> RandomFrames(int count, const vantrel::CrcModel* model) {
  std::mt19937 random(20261225);
  std::uniform_int_distribution<int> length(8, 64);
  std::uniform_int_distribution<int> byte(0, 255);
  std::vector<Units> frames(static_cast<std::size_t>(count));
  for (Units& frame : frames) {
    frame.resize(static_cast<std::size_t>(length(random)));
    for (std::uint8_t& b : frame) b = static_cast<std::uint8_t>(byte(random));
    if (model != nullptr) {
      const Units sent = vantrel::SentCrc(vantrel::CrcEngine(*model), frame, false).value();
      frame.insert(frame.end(), sent.begin(), sent.end());
    }
  }
  return frames;
}

// The frames as one text of upper-case hex lines.
const std::string& HexLines() {
  static const std::string text = [] {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string lines;
    for (const Units& frame : RandomFrames(kLines, nullptr)) {
      for (const std::uint8_t b : frame) {
        lines += kHex[b >> 4];
        lines += kHex[b & 15];
      }
      lines += '\n';
    }
    return lines;
  }();
  return text;
}

// One lookup per digit; the scan finds each line's end on the way.
void BM_FourResultsOnePass(benchmark::State& state) {
  const vantrel::FourResults four(vantrel::WindowStart::Zero, false);
  const std::string_view text = HexLines();
  for (auto _ : state) {
    unsigned sum = 0;
    for (std::size_t at = 0; at < text.size();) {
      const vantrel::FourResults::Scan scan = four.Run(text.substr(at));
      sum += scan.crcs[0] ^ scan.crcs[3];
      at += scan.digits + 1;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_FourResultsOnePass)->Unit(benchmark::kMillisecond);

// Making the tables: what a run of the tool with one entry pays.
void BM_FourResultsTables(benchmark::State& state) {
  for (auto _ : state) {
    const vantrel::FourResults four(vantrel::WindowStart::Preset3791, true);
    benchmark::DoNotOptimize(&four);
  }
}
BENCHMARK(BM_FourResultsTables)->Unit(benchmark::kMicrosecond);

// The plain path: each line's end found, its digits parsed to bytes, then
// four CRCs through the slicing core.
void BM_FourResultsParseThenCore(benchmark::State& state) {
  std::vector<vantrel::CrcEngine> engines;
  for (const vantrel::WindowVariant variant : vantrel::kWindowVariants) {
    engines.emplace_back(vantrel::WindowSettingModel({variant, vantrel::WindowStart::Zero, false}));
  }
  const std::string_view text = HexLines();
  Units bytes(64);
  auto digit = [](char c) { return c <= '9' ? c - '0' : c - 'A' + 10; };
  for (auto _ : state) {
    unsigned sum = 0;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = text.find('\n', at);
      const std::size_t count = (end - at) / 2;
      for (std::size_t i = 0; i < count; ++i) {
        bytes[i] =
            static_cast<std::uint8_t>((digit(text[at + 2 * i]) << 4) | digit(text[at + 2 * i + 1]));
      }
      const std::span<const std::uint8_t> data(bytes.data(), count);
      for (const vantrel::CrcEngine& engine : engines) {
        sum += static_cast<unsigned>(engine.Bytes(data));
      }
      at = end + 1;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_FourResultsParseThenCore)->Unit(benchmark::kMillisecond);

// A frame's digits to bytes a chunk at a time, against a lookup per digit.
void BM_HexBytesChunks(benchmark::State& state) {
  const std::string_view text = HexLines();
  Units bytes(64);
  for (auto _ : state) {
    std::size_t sum = 0;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = text.find('\n', at);
      sum += vantrel::ReadHexBytes(text.substr(at, end - at), bytes.data());
      at = end + 1;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_HexBytesChunks)->Unit(benchmark::kMillisecond);

void BM_HexBytesByDigit(benchmark::State& state) {
  const std::string_view text = HexLines();
  Units bytes(64);
  for (auto _ : state) {
    int bad = 0;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = text.find('\n', at);
      for (std::size_t i = at; i + 1 < end; i += 2) {
        const int high = vantrel::kHexByteValues[static_cast<unsigned char>(text[i])];
        const int low = vantrel::kHexByteValues[static_cast<unsigned char>(text[i + 1])];
        bad |= high | low;
        bytes[(i - at) / 2] = static_cast<std::uint8_t>(high << 4 | low);
      }
      at = end + 1;
    }
    benchmark::DoNotOptimize(bad);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_HexBytesByDigit)->Unit(benchmark::kMillisecond);

const std::vector<Units>& CrcAFrames() {
  static const std::vector<Units> frames = RandomFrames(kLines, vantrel::FindCrcModel("CRC-A"));
  return frames;
}

// identify's work: the live candidates alone.
void BM_IdentifyLiveCandidates(benchmark::State& state) {
  const vantrel::FrameMatcher matcher(vantrel::FrameCandidates(false, false), false);
  for (auto _ : state) {
    vantrel::Identification id(matcher);
    for (const Units& frame : CrcAFrames()) id.Add(frame);
    benchmark::DoNotOptimize(id.Alive().size());
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_IdentifyLiveCandidates)->Unit(benchmark::kMillisecond);

// The same verdict from every candidate matched on every frame.
void BM_IdentifyEveryCandidate(benchmark::State& state) {
  const vantrel::FrameMatcher matcher(vantrel::FrameCandidates(false, false), false);
  std::vector<vantrel::FrameMatch> matches;
  for (auto _ : state) {
    std::size_t exact = 0;
    for (const Units& frame : CrcAFrames()) {
      matcher.Match(frame, matches);
      exact += matches.back() == vantrel::FrameMatch::Exact;
    }
    benchmark::DoNotOptimize(exact);
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_IdentifyEveryCandidate)->Unit(benchmark::kMillisecond);

// check --model CRC-A's work: the one model on every frame.
void BM_CheckOneModel(benchmark::State& state) {
  const vantrel::CrcEngine engine(*vantrel::FindCrcModel("CRC-A"));
  for (auto _ : state) {
    std::size_t exact = 0;
    for (const Units& frame : CrcAFrames()) {
      exact += vantrel::CheckFrame(engine, frame, false)->match == vantrel::FrameMatch::Exact;
    }
    benchmark::DoNotOptimize(exact);
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_CheckOneModel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
