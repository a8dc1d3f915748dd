// auto: a capture of random bytes is unknown, not a fit; a capture of a
// CRC that no protocol sends is explained by that CRC; the first 1000
// frames of a direction decide and no more are held than the bound; and
// the odds of a chance fit.
#include <gtest/gtest.h>

#include <random>
#include <tuple>

#include "engine/crc/catalogue.h"
#include "engine/frames/byte_input.h"
#include "engine/frames/chance_fit.h"
#include "engine/frames/chance_odds.h"
#include "engine/frames/trace_check.h"
#include "engine/frames/trace_open.h"
#include "support/bit_serial_crc.h"
#include "support/trace_writer.h"

namespace vantrel {
namespace {

// Frames of random bytes, 1 to 24 long, from either side.
std::vector<TraceFrame> RandomFrames(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<TraceFrame> frames(count);
  for (TraceFrame& frame : frames) {
    frame.direction = random() % 2 ? TraceDirection::Tag : TraceDirection::Reader;
    std::vector<std::uint8_t> bytes(1 + random() % 24);
    for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random());
    frame.bytes = std::move(bytes);
  }
  return frames;
}

// Frames of random data, each ending with its CRC of the model in wire
// order, computed bit by bit.
std::vector<TraceFrame> CrcFrames(const CrcModel& model, std::size_t count, unsigned seed) {
  std::vector<TraceFrame> frames = RandomFrames(count, seed);
  for (TraceFrame& frame : frames) {
    const CrcValue crc = bitserial::OfBytes(model, frame.bytes);
    const int bytes = model.width / 8;
    for (int i = 0; i < bytes; ++i) {
      const int shift = model.refout ? 8 * i : 8 * (bytes - 1 - i);
      frame.bytes.push_back(static_cast<std::uint8_t>(crc >> shift));
    }
  }
  return frames;
}

struct Checked {
  std::vector<std::string> verdicts;
  TraceSummary summary;
  std::array<TraceFit, 2> fits;
};

Checked Check(std::vector<TraceFrame> frames) {
  Checked out;
  TraceChecker checker({}, [&](std::uint64_t, const TraceFrame& frame, const FrameVerdict& v) {
    out.verdicts.push_back(VerdictText(v, frame.direction));
  });
  for (TraceFrame& frame : frames) checker.Add(frame);
  checker.Finish();
  out.summary = checker.Summary();
  out.fits = {checker.Fit(TraceDirection::Reader), checker.Fit(TraceDirection::Tag)};
  return out;
}

class RandomCapture : public ::testing::TestWithParam<unsigned> {};

TEST_P(RandomCapture, IsUnknownNotAFit) {
  const Checked checked = Check(RandomFrames(600, GetParam()));
  for (const TraceFit& fit : checked.fits) EXPECT_FALSE(fit.found) << fit.name;
  EXPECT_FALSE(checked.summary.Wrong());
  for (const std::string& verdict : checked.verdicts) {
    EXPECT_TRUE(verdict == "unknown (no CRC found on reader frames)" ||
                verdict == "unknown (no CRC found on tag frames)")
        << verdict;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomCapture, ::testing::Values(1u, 2u, 3u, 4u));

// Random bytes read as a binary trace: records of any length, damage at
// the end at most; whatever comes out is no fit.
TEST(RandomCapture, RandomBytesAsABinaryTraceAreNoFit) {
  std::mt19937 random(7);
  std::string bytes(1 << 16, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  MemoryInput input(bytes);
  OpenedTrace opened = OpenTrace(input, TraceFormat::Proxmark3, false);
  std::vector<TraceFrame> frames;
  TraceFrame frame;
  std::string damage;
  int damaged = 0;
  for (TraceStep step; (step = opened.reader->Next(frame, damage)) != TraceStep::End;) {
    if (step == TraceStep::Damaged) ++damaged;
    if (step == TraceStep::Frame) frames.push_back(frame);
  }
  EXPECT_LE(damaged, 1);
  const Checked checked = Check(std::move(frames));
  for (const TraceFit& fit : checked.fits) EXPECT_FALSE(fit.found) << fit.name;
}

// CRC-32 frames: no protocol sends it, the catalogue model explains them;
// a damaged one is unknown, since a found CRC is not known to be on every
// frame.
TEST(AutoFit, ACrcNoProtocolSendsIsFoundInTheCatalogue) {
  const CrcModel& crc32 = *FindCrcModel("CRC-32/ISO-HDLC");
  std::vector<TraceFrame> frames = CrcFrames(crc32, 40, 11);
  frames[5].bytes.back() ^= 1;
  const Checked checked = Check(frames);
  for (const TraceFit& fit : checked.fits) {
    ASSERT_TRUE(fit.found);
    EXPECT_EQ(fit.protocol, nullptr);
    EXPECT_EQ(fit.name, "CRC-32/ISO-HDLC");
    EXPECT_LE(fit.odds, kChanceFitLimit);
  }
  EXPECT_EQ(checked.fits[0].explained + checked.fits[1].explained, 39u);
  const std::string side(DirectionName(frames[5].direction));
  EXPECT_EQ(checked.verdicts[5], "unknown (CRC-32/ISO-HDLC found on other " + side + " frames)");
  EXPECT_EQ(checked.verdicts[0], "crc ok CRC-32/ISO-HDLC");
}

// The first 1000 frames of each direction decide; frames are held no
// longer than the bound, then stream.
TEST(AutoFit, DecidesOnTheFirstFramesAndHoldsNoMore) {
  const CrcModel& kermit = *FindCrcModel("CRC-16/KERMIT");
  std::vector<TraceFrame> frames = CrcFrames(kermit, kHeldFrames + 500, 5);
  for (TraceFrame& frame : frames) frame.direction = TraceDirection::Reader;
  std::size_t given = 0;
  TraceChecker checker({}, [&](std::uint64_t, const TraceFrame&, const FrameVerdict&) { ++given; });
  for (std::size_t i = 0; i < frames.size(); ++i) {
    checker.Add(frames[i]);
    if (i + 1 < kHeldFrames) {
      EXPECT_FALSE(checker.Decided());
    }
  }
  EXPECT_TRUE(checker.Decided());
  EXPECT_EQ(given, frames.size());
  EXPECT_EQ(checker.Fit(TraceDirection::Reader).frames, kFitFrames);
  EXPECT_EQ(checker.Fit(TraceDirection::Reader).explained, kFitFrames);
  EXPECT_EQ(checker.Fit(TraceDirection::Reader).name, "lf-tag");
  checker.Finish();
  EXPECT_EQ(checker.Summary().directions[0].crcOk, frames.size());
}

struct OddsCase {
  std::size_t tested, fitting;
  int bits;
  std::size_t tried;
  double low, high;  // the odds lie in [low, high]
};

class ChanceOdds : public ::testing::TestWithParam<OddsCase> {};

TEST_P(ChanceOdds, AreTheBinomialTailTimesTheTries) {
  const OddsCase& c = GetParam();
  const double odds = ChanceFitOdds(c.tested, c.fitting, c.bits, c.tried);
  EXPECT_GE(odds, c.low);
  EXPECT_LE(odds, c.high);
}

// Where every frame fits, the odds are those of the search's estimate.
TEST(ChanceOddsOfAllFrames, AgreeWithTheSharedEstimate) {
  for (const auto& [frames, bits, tried] :
       {std::tuple{3u, 16, 150.0}, std::tuple{2u, 8, 20.0}, std::tuple{5u, 5, 100.0}}) {
    const TriedSets sets{.count = tried, .fieldBits = bits};
    const double shared = ChanceOfFit(sets, {&sets, 1}, frames).chance;
    const double ours = ChanceFitOdds(frames, frames, bits, static_cast<std::size_t>(tried));
    EXPECT_NEAR(ours, shared, shared * 1e-3) << frames << " frames, " << bits << " bits";
  }
}

// The same odds in words: where every frame fits, the words of the other
// commands' estimate; where a damaged frame is left out, a likelier chance
// than that of the frames that fit, marked likely chance when it is.
TEST(CaptureFitOdds, SayTheOddsInTheOtherCommandsWords) {
  const TriedSets sets{.count = 20, .fieldBits = 8};
  EXPECT_EQ(ChanceText(CaptureFitOdds(3, 3, 8, 20)), ChanceText(ChanceOfFit(sets, {&sets, 1}, 3)));
  const vantrel::ChanceOdds all = CaptureFitOdds(4, 4, 16, 100);
  const vantrel::ChanceOdds leftOut = CaptureFitOdds(5, 4, 16, 100);
  EXPECT_EQ(leftOut.frames, 4u);
  EXPECT_GT(leftOut.chance, all.chance * 4);
  EXPECT_FALSE(leftOut.likelyChance);
  EXPECT_TRUE(CaptureFitOdds(1000, 6, 8, 150).likelyChance);
  // A long capture, past what a double holds: the powers of ten from
  // logarithms, the frames left out making chance likelier still.
  const TriedSets crcs{.count = 118, .fieldBits = 16};
  const vantrel::ChanceOdds every = ChanceOfFit(crcs, {&crcs, 1}, 1990);
  const vantrel::ChanceOdds most = CaptureFitOdds(2000, 1990, 16, 118);
  EXPECT_EQ(ChanceText(most).find("inf"), std::string::npos) << ChanceText(most);
  EXPECT_NE(ChanceText(most).find("these 1990 frames: about 1 in 10^9584"), std::string::npos)
      << ChanceText(most);
  EXPECT_LT(most.log2OneInChance, every.log2OneInChance - 50);
  EXPECT_GT(most.log2OneInChance, every.log2OneInChance - 500);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ChanceOdds,
    ::testing::Values(OddsCase{0, 0, 16, 1, 1.0, 1.0},  // nothing tested
                      OddsCase{1, 1, 16, 1, 1.0 / 65536 * 0.999, 1.0 / 65536 * 1.001},
                      OddsCase{2, 2, 8, 10, 10.0 / 65536 * 0.999, 10.0 / 65536 * 1.001},
                      OddsCase{1000, 4, 8, 150, 1.0, 1.0},    // chance, capped
                      OddsCase{20, 20, 16, 200, 0.0, 1e-90},  // no chance
                      OddsCase{3, 1, 16, 1, 3.0 / 65536 * 0.999, 3.0 / 65536 * 1.001}));

}  // namespace
}  // namespace vantrel

namespace vantrel {
namespace {

// An iCLASS exchange whose reader sends only commands without a CRC: the
// tag's answers show the protocol, and the reader's frames follow it (none,
// not unknown).
TEST(AutoFit, ADirectionWithoutChecksFollowsTheOthersProtocol) {
  struct Line {
    TraceDirection direction;
    const char* hex;
  };
  const Line lines[] = {
      {TraceDirection::Reader, "0A"},
      {TraceDirection::Reader, "0C"},
      {TraceDirection::Tag, "11 22 33 44 F7 FF 12 E0 39 7C"},
      {TraceDirection::Reader, "81 11 22 33 44 F7 FF 12 E0"},
      {TraceDirection::Tag, "11 22 33 44 F7 FF 12 E0 39 7C"},
      {TraceDirection::Reader, "88 02"},
      {TraceDirection::Tag, "12 FF FF FF 7F 1F FF 3C"},
      {TraceDirection::Tag, "12 FF FF FF 7F 1F FF 3C 8C 87"},
  };
  std::vector<TraceFrame> frames;
  for (const Line& line : lines) {
    TraceFrame& frame = frames.emplace_back();
    frame.direction = line.direction;
    frame.bytes = tracewriter::Hex(line.hex);
  }
  const Checked checked = Check(frames);
  EXPECT_EQ(checked.fits[1].name, "iclass");
  EXPECT_EQ(checked.fits[1].explained, 3u);
  EXPECT_TRUE(checked.fits[0].found);
  EXPECT_EQ(checked.fits[0].name, "iclass");
  EXPECT_EQ(checked.fits[0].explained, 0u);
  EXPECT_EQ(checked.verdicts[0], "none");
  EXPECT_EQ(checked.verdicts[3], "none");
  EXPECT_EQ(checked.verdicts[7], "crc ok CRC-16/ICLASS");
}

}  // namespace
}  // namespace vantrel
