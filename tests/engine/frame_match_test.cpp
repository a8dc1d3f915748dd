// Identifying the setting of captured frames: the settings that truly fit,
// in both byte orders; models known by name; and models that agree on
// frames of one length until a frame of another length tells them apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/crc/catalogue.h"
#include "engine/frames/frame_match.h"

namespace vantrel {
namespace {

using Units = std::vector<std::uint8_t>;

Units RandomUnits(std::mt19937& random, std::size_t count, bool bitEntry) {
  Units units(count);
  for (std::uint8_t& unit : units)
    unit = static_cast<std::uint8_t>(random() % (bitEntry ? 2 : 256));
  return units;
}

// The data followed by its CRC as sent, its bytes reversed when swapped
// (the data's last unit changed until the CRC is no palindrome).
Units Finished(const CrcModel& model, Units data, bool bitEntry, bool swapped = false) {
  Units sent = SentCrc(CrcEngine(model), data, bitEntry).value();
  while (swapped && std::equal(sent.begin(), sent.end(), sent.rbegin())) {
    data.back() = static_cast<std::uint8_t>(data.back() + 1);
    sent = SentCrc(CrcEngine(model), data, bitEntry).value();
  }
  if (swapped) std::reverse(sent.begin(), sent.end());
  data.insert(data.end(), sent.begin(), sent.end());
  return data;
}

// Names of the candidates that fit every frame with the given match.
std::vector<std::string> Named(const Identification& id, const FrameMatcher& matcher,
                               FrameMatch kind) {
  std::vector<std::string> names;
  for (std::size_t c = 0; c < id.Matches().size(); ++c) {
    if (id.Matches()[c] != kind) continue;
    const Candidate& candidate = matcher.Candidates()[c];
    std::string name = candidate.window ? "window " : "";
    name += candidate.Name().empty() ? "(own)" : std::string(candidate.Name());
    names.push_back(name);
  }
  return names;
}

struct BuiltRow {
  const char* name;
  bool bitEntry;
  bool swapped;
};

class FramesBuiltWith : public ::testing::TestWithParam<BuiltRow> {};

// Frames built with each candidate are identified as fitting it, and every
// candidate reported fits every frame when checked on its own.
TEST_P(FramesBuiltWith, EachCandidateIsFoundAndOnlyTrueFitsReported) {
  const BuiltRow& row = GetParam();
  const FrameMatcher matcher(FrameCandidates(row.bitEntry, false), row.bitEntry);
  std::mt19937 random(2026);
  for (std::size_t built = 0; built < matcher.Candidates().size(); ++built) {
    const CrcModel& model = matcher.Candidates()[built].model;
    if (row.swapped && CrcUnits(model, row.bitEntry) < 2) continue;
    std::vector<Units> frames;
    Identification id(matcher);
    for (std::size_t length : {3u, 9u, 17u}) {
      const std::size_t units = row.bitEntry ? 8 * length + 3 : length;
      frames.push_back(
          Finished(model, RandomUnits(random, units, row.bitEntry), row.bitEntry, row.swapped));
      id.Add(frames.back());
    }
    const FrameMatch wanted = row.swapped ? FrameMatch::Swapped : FrameMatch::Exact;
    EXPECT_EQ(id.Matches()[built], wanted) << model.name;
    for (std::size_t c = 0; c < id.Matches().size(); ++c) {
      if (id.Matches()[c] == FrameMatch::None) continue;
      const CrcEngine engine(matcher.Candidates()[c].model);
      for (const Units& frame : frames) {
        EXPECT_EQ(CheckFrame(engine, frame, row.bitEntry)->match, id.Matches()[c])
            << "built with " << model.name << ", reported " << matcher.Candidates()[c].model.name;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, FramesBuiltWith,
                         ::testing::Values(BuiltRow{"Bytes", false, false},
                                           BuiltRow{"BytesSwapped", false, true},
                                           BuiltRow{"Bits", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NamedRow {
  const char* model;
  bool bitEntry;
  std::vector<std::string> exact;  // every candidate expected to fit
};

class KnownModel : public ::testing::TestWithParam<NamedRow> {};

TEST_P(KnownModel, IsIdentifiedByName) {
  const NamedRow& row = GetParam();
  const FrameMatcher matcher(FrameCandidates(row.bitEntry, false), row.bitEntry);
  Identification id(matcher);
  std::mt19937 random(15693);
  for (std::size_t length : {4u, 7u, 12u, 20u}) {
    const std::size_t units = row.bitEntry ? 8 * length + 1 : length;
    id.Add(
        Finished(*FindCrcModel(row.model), RandomUnits(random, units, row.bitEntry), row.bitEntry));
  }
  EXPECT_EQ(Named(id, matcher, FrameMatch::Exact), row.exact);
  EXPECT_FALSE(id.Ambiguous());
}

INSTANTIATE_TEST_SUITE_P(
    Rfid, KnownModel,
    ::testing::Values(
        NamedRow{"CRC-A", false, {"CRC-16/ISO-IEC-14443-3-A"}},
        NamedRow{"CRC-5/EPC-C1G2", true, {"CRC-5/EPC-C1G2"}},
        NamedRow{"CRC-8/HITAG", false, {"CRC-8/HITAG"}},
        // On the wire of a bit frame the two are one model: refout only
        // reverses a CRC that then goes out least significant bit first.
        NamedRow{"CRC-8/HITAG", true, {"CRC-8/HITAG", "CRC-8/TECH-3250"}},
        // The ISO 15693 note is the window's setting and CRC-16/IBM-SDLC.
        NamedRow{"CRC-16/IBM-SDLC", false, {"window CRC-16/IBM-SDLC", "CRC-16/IBM-SDLC"}}));

// CRC-8/AUTOSAR and CRC-8/OPENSAFETY differ only in init and xorout; they
// agree on every frame of 127 data bytes.
TEST(Ambiguity, ModelsAgreeingOnOneLengthAreToldApartByAnother) {
  const FrameMatcher matcher(FrameCandidates(false, false), false);
  const CrcModel& autosar = *FindCrcModel("CRC-8/AUTOSAR");
  Identification id(matcher);
  std::mt19937 random(127);
  for (int i = 0; i < 4; ++i) id.Add(Finished(autosar, RandomUnits(random, 127, false), false));
  EXPECT_EQ(Named(id, matcher, FrameMatch::Exact),
            (std::vector<std::string>{"CRC-8/AUTOSAR", "CRC-8/OPENSAFETY"}));
  EXPECT_TRUE(id.Ambiguous());

  id.Add(Finished(autosar, RandomUnits(random, 20, false), false));
  EXPECT_EQ(Named(id, matcher, FrameMatch::Exact), (std::vector<std::string>{"CRC-8/AUTOSAR"}));
  EXPECT_FALSE(id.Ambiguous());
}

// Frames of many lengths, some far apart, checked in turn: every catalogue
// model of whole bytes still fits the frames built with it.
TEST(FrameMatcher, FramesOfManyLengthsInTurn) {
  const FrameMatcher matcher(FrameCandidates(false, false), false);
  std::mt19937 random(128);
  std::vector<FrameMatch> matches;
  for (std::size_t c = 0; c < matcher.Candidates().size(); ++c) {
    for (std::size_t length : {5u, 133u, 5u, 0u, 261u, 133u}) {
      const CrcModel& model = matcher.Candidates()[c].model;
      matcher.Match(Finished(model, RandomUnits(random, length, false), false), matches);
      EXPECT_EQ(matches[c], FrameMatch::Exact) << model.name << " length " << length;
    }
  }
}

// A frame that fits one byte order and a frame that fits the other do not
// make a capture of one setting.
TEST(Identification, MixedByteOrdersFitNeither) {
  const CrcModel& kermit = *FindCrcModel("CRC-16/KERMIT");
  const FrameMatcher matcher(FrameCandidates(false, true), false);
  Identification id(matcher);
  id.Add(Finished(kermit, {0x01, 0x02, 0x03}, false));
  id.Add(Finished(kermit, {0x04, 0x05, 0x06}, false, true));
  for (FrameMatch match : id.Matches()) EXPECT_EQ(match, FrameMatch::None);
  EXPECT_EQ(id.DistinctExact(), 0u);
}

// The algorithms beside the CRCs among the candidates: each identified by
// name from frames built with it, most significant byte first, or found
// swapped; none counted as the same as another.
class AlgorithmCandidate : public ::testing::TestWithParam<const AlgorithmModel*> {};

TEST_P(AlgorithmCandidate, IsIdentifiedByName) {
  const AlgorithmModel& algorithm = *GetParam();
  const Checksum sum(algorithm);
  const FrameMatcher matcher(FrameCandidates(false, false, true), false);
  std::mt19937 random(static_cast<unsigned>(algorithm.algorithm) + 3);
  for (bool swapped : {false, true}) {
    if (swapped && sum.SentSize() == 1) continue;
    Identification id(matcher);
    for (std::size_t length : {5u, 9u, 14u, 20u, 31u, 40u}) {
      Units frame = RandomUnits(random, length, false);
      const Units sent =
          SentCheck(sum, frame, swapped ? SentOrder::kLsbFirst : SentOrder::kMsbFirst);
      frame.insert(frame.end(), sent.begin(), sent.end());
      id.Add(frame);
    }
    const std::vector<std::string> found =
        Named(id, matcher, swapped ? FrameMatch::Swapped : FrameMatch::Exact);
    EXPECT_NE(std::find(found.begin(), found.end(), algorithm.name), found.end());
    // Short frames' SUM-32 starts with two zero bytes, which SUM-16 takes
    // in: both fit, and count as two.
    if (!swapped) {
      EXPECT_EQ(id.DistinctExact(), algorithm.algorithm == Algorithm::kSum32 ? 2u : 1u);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Every, AlgorithmCandidate, ::testing::ValuesIn([] {
                           std::vector<const AlgorithmModel*> all;
                           for (const AlgorithmModel& a : ChecksumAlgorithms()) all.push_back(&a);
                           return all;
                         }()),
                         [](const auto& info) {
                           std::string name(info.param->name);
                           for (char& c : name)
                             c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

TEST(FrameCandidates, AlgorithmsOnlyWhenAskedAndInByteEntry) {
  const std::size_t crcs = FrameCandidates(false, false).size();
  EXPECT_EQ(FrameCandidates(false, false, true).size(), crcs + ChecksumAlgorithms().size());
  EXPECT_EQ(FrameCandidates(true, false, true).size(), FrameCandidates(true, false).size());
  EXPECT_EQ(FrameCandidates(false, true, true).size(), FrameCandidates(false, true).size());
}

}  // namespace
}  // namespace vantrel
