// Identification keeps only the behaviours still alive: its verdict is the
// one of matching every candidate on every frame, the list of the living
// shrinks as frames rule models out, and once it is empty frames are only
// counted.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/crc/catalogue.h"
#include "engine/frames/frame_match.h"

namespace vantrel {
namespace {

using Units = std::vector<std::uint8_t>;

// count random units: bytes, or bits in bit entry.
Units RandomUnits(std::mt19937& random, std::size_t count, bool bitEntry) {
  Units units(count);
  for (std::uint8_t& unit : units) {
    unit = static_cast<std::uint8_t>(random() % (bitEntry ? 2 : 256));
  }
  return units;
}

// Random data followed by the model's CRC as sent, reversed when swapped.
Units FrameOf(const CrcModel& model, std::mt19937& random, std::size_t count, bool bitEntry,
              bool swapped) {
  Units frame = RandomUnits(random, count, bitEntry);
  Units sent = SentCrc(CrcEngine(model), frame, bitEntry).value();
  if (swapped) std::reverse(sent.begin(), sent.end());
  frame.insert(frame.end(), sent.begin(), sent.end());
  return frame;
}

// The verdict with every candidate matched on every frame: a candidate
// fits when each frame gives it the first frame's match.
std::vector<FrameMatch> MatchEveryCandidate(const FrameMatcher& matcher,
                                            const std::vector<Units>& frames) {
  std::vector<FrameMatch> fit(matcher.Candidates().size(), FrameMatch::None);
  std::vector<FrameMatch> matches;
  for (std::size_t f = 0; f < frames.size(); ++f) {
    matcher.Match(frames[f], matches);
    for (std::size_t c = 0; c < fit.size(); ++c) {
      if (f == 0) {
        fit[c] = matches[c];
      } else if (fit[c] != matches[c]) {
        fit[c] = FrameMatch::None;
      }
    }
  }
  return fit;
}

struct CaptureRow {
  const char* name;
  bool bitEntry;
  std::vector<const char*> models;  // the frames' models, in turn
  bool swapped;
  std::size_t frames;
};

class Capture : public ::testing::TestWithParam<CaptureRow> {};

// After each frame, the verdict is that of matching every candidate on
// every frame so far, and a candidate is alive exactly when it fits.
TEST_P(Capture, LivingCandidatesGiveTheFullVerdict) {
  const CaptureRow& row = GetParam();
  const FrameMatcher matcher(FrameCandidates(row.bitEntry, false), row.bitEntry);
  Identification id(matcher);
  EXPECT_EQ(id.Alive().size(), matcher.Behaviours());
  std::mt19937 random(14443);
  std::vector<Units> frames;
  for (std::size_t f = 0; f < row.frames; ++f) {
    const CrcModel& model = *FindCrcModel(row.models[f % row.models.size()]);
    // Lengths 0 to 40 units, so that short frames rule out the wide models.
    const std::size_t length = random() % 41;
    frames.push_back(FrameOf(model, random, length, row.bitEntry, row.swapped));
    id.Add(frames.back());
    ASSERT_EQ(id.Matches(), MatchEveryCandidate(matcher, frames)) << "after frame " << f;
    ASSERT_EQ(id.Frames(), frames.size());
    std::vector<bool> alive(matcher.Behaviours(), false);
    for (const std::size_t b : id.Alive()) alive[b] = true;
    for (std::size_t c = 0; c < matcher.Candidates().size(); ++c) {
      EXPECT_EQ(alive[matcher.BehaviourOf(c)], id.Matches()[c] != FrameMatch::None)
          << matcher.Candidates()[c].model.name << " after frame " << f;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Captures, Capture,
    ::testing::Values(CaptureRow{"CrcA", false, {"CRC-A"}, false, 12},
                      CaptureRow{"CrcASwapped", false, {"CRC-A"}, true, 12},
                      CaptureRow{"Kermit", false, {"CRC-16/KERMIT"}, false, 6},
                      CaptureRow{"Epc", true, {"CRC-5/EPC-C1G2"}, false, 8},
                      CaptureRow{"Hitag", true, {"CRC-8/HITAG"}, false, 8},
                      // Frames of two models: nothing fits them all.
                      CaptureRow{"TwoModels", false, {"CRC-A", "CRC-32/ISO-HDLC"}, false, 6},
                      CaptureRow{
                          "TwoModelsBits", true, {"CRC-5/EPC-C1G2", "CRC-8/HITAG"}, false, 6}),
    [](const auto& info) { return std::string(info.param.name); });

// Frames of CRC-A leave its one behaviour alive.
TEST(Identification, CrcAFramesLeaveOneBehaviour) {
  const FrameMatcher matcher(FrameCandidates(false, false), false);
  Identification id(matcher);
  std::mt19937 random(3);
  for (const std::size_t length : {9u, 17u, 30u, 4u}) {
    id.Add(FrameOf(*FindCrcModel("CRC-A"), random, length, false, false));
  }
  ASSERT_EQ(id.Alive().size(), 1u);
  const std::size_t b = id.Alive()[0];
  for (std::size_t c = 0; c < matcher.Candidates().size(); ++c) {
    if (matcher.BehaviourOf(c) == b) {
      EXPECT_EQ(matcher.Candidates()[c].model.name, "CRC-16/ISO-IEC-14443-3-A");
    }
  }
}

// Once nothing fits, frames are still counted and the verdict stays none,
// whatever they hold; a frame shorter than every CRC rules out everything.
TEST(Identification, NothingAliveStillCountsFrames) {
  const FrameMatcher matcher(FrameCandidates(false, true), false);
  Identification id(matcher);
  id.Add(Units{0x12});  // one byte: shorter than every 16-bit CRC
  EXPECT_TRUE(id.Alive().empty());
  std::mt19937 random(4);
  const CrcModel& kermit = *FindCrcModel("CRC-16/KERMIT");
  for (int i = 0; i < 5; ++i) id.Add(FrameOf(kermit, random, 8, false, false));
  EXPECT_EQ(id.Frames(), 6u);
  EXPECT_TRUE(id.Alive().empty());
  for (const FrameMatch match : id.Matches()) EXPECT_EQ(match, FrameMatch::None);
  EXPECT_EQ(id.DistinctExact(), 0u);
}

// Only the listed behaviours are written: the others keep what they held.
TEST(FrameMatcher, MatchBehavioursWritesOnlyTheListed) {
  const FrameMatcher matcher(FrameCandidates(false, false), false);
  std::mt19937 random(5);
  const Units frame = FrameOf(*FindCrcModel("CRC-A"), random, 10, false, false);
  std::vector<FrameMatch> all;
  matcher.Match(frame, all);
  std::vector<FrameMatch> some(matcher.Behaviours(), FrameMatch::Swapped);
  std::vector<std::size_t> listed;
  for (std::size_t b = 0; b < matcher.Behaviours(); b += 3) listed.push_back(b);
  matcher.MatchBehaviours(frame, listed, some);
  for (std::size_t c = 0; c < matcher.Candidates().size(); ++c) {
    const std::size_t b = matcher.BehaviourOf(c);
    EXPECT_EQ(some[b], b % 3 == 0 ? all[c] : FrameMatch::Swapped) << c;
  }
}

}  // namespace
}  // namespace vantrel
