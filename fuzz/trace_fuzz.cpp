// Fuzz target for the trace readers and the capture check. The first byte
// chooses the format (told by content, or forced), whether plain lines are
// bits, and what the capture is checked against (auto or one protocol);
// the rest is the capture. The frames must come out the same however the
// input is split into reads, every frame must get a verdict numbered in
// order, and the summary must agree with the verdicts.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/frames/byte_input.h"
#include "engine/frames/trace_check.h"
#include "engine/frames/trace_open.h"
#include "fuzz_target.h"
#include "support/split_input.h"

namespace vantrel::fuzz {
namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "trace_fuzz: %s\n", what);
  std::abort();
}

struct Read {
  std::vector<TraceFrame> frames;
  std::vector<std::string> damage;
};

Read ReadAll(ByteInput& input, TraceFormat format, bool bits) {
  OpenedTrace opened = OpenTrace(input, format, bits);
  Read read;
  TraceFrame frame;
  std::string damage;
  for (TraceStep step; (step = opened.reader->Next(frame, damage)) != TraceStep::End;) {
    if (step == TraceStep::Damaged) {
      read.damage.push_back(damage);
    } else {
      read.frames.push_back(frame);
    }
  }
  return read;
}

bool SameFrames(const std::vector<TraceFrame>& a, const std::vector<TraceFrame>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].direction != b[i].direction || a[i].timestamp != b[i].timestamp ||
        a[i].bytes != b[i].bytes || a[i].lastBits != b[i].lastBits || a[i].parity != b[i].parity ||
        a[i].markedParity != b[i].markedParity) {
      return false;
    }
  }
  return true;
}

}  // namespace
}  // namespace vantrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vantrel;
  using namespace vantrel::fuzz;
  if (size == 0) return 0;
  const std::uint8_t choice = data[0];
  const std::string_view capture(reinterpret_cast<const char*>(data + 1), size - 1);
  constexpr TraceFormat kFormats[] = {TraceFormat::Auto, TraceFormat::Proxmark3, TraceFormat::Table,
                                      TraceFormat::Lines};
  const TraceFormat format = kFormats[choice & 3];
  const bool bits = (choice & 4) != 0;

  MemoryInput whole(capture);
  Read read = ReadAll(whole, format, bits);
  testing::SplitInput split(capture, 1 + (choice >> 5));
  const Read again = ReadAll(split, format, bits);
  if (!SameFrames(read.frames, again.frames) || read.damage != again.damage) {
    Fail("the frames differ with the input split into other reads");
  }

  TraceScheme scheme;
  scheme.bitFrames = bits && (format == TraceFormat::Lines || format == TraceFormat::Auto);
  const std::size_t pick = (choice >> 3) & 31;
  if (pick < TraceProtocols().size()) scheme.protocol = &TraceProtocols()[pick];
  std::uint64_t expected = 0;
  std::uint64_t wrong = 0;
  TraceChecker checker(
      scheme, [&](std::uint64_t index, const TraceFrame& frame, const FrameVerdict& verdict) {
        if (index != ++expected) Fail("frames numbered out of order");
        if (verdict.Wrong()) ++wrong;
        if (verdict.kind == VerdictKind::Checked && verdict.checks.empty()) {
          Fail("a checked frame without checks");
        }
        for (std::uint32_t byte : verdict.parityErrors) {
          if (byte >= frame.bytes.size()) Fail("a parity error past the frame's end");
        }
        const std::string text = VerdictText(verdict, frame.direction);
        if ((text.find("wrong") != std::string::npos) != verdict.WrongCheck()) {
          Fail("the verdict text disagrees with its checks");
        }
      });
  for (TraceFrame& frame : read.frames) checker.Add(frame);
  for (std::size_t i = 0; i < read.damage.size(); ++i) checker.AddDamage();
  checker.Finish();
  const TraceSummary& summary = checker.Summary();
  if (expected != summary.frames) Fail("a frame without a verdict");
  if (summary.Total().wrongFrames != wrong) Fail("the summary's wrong frames disagree");
  if (summary.Wrong() != (wrong > 0 || !read.damage.empty())) Fail("the summary's status");
  return 0;
}
