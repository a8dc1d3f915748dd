// The search without a width, with the covered range found and with a
// trailer: every catalogue model of width 3 to 64 and every algorithm is
// found by name at its width from four to six random frames built with it,
// and frames of random bytes give no fit that is not marked likely chance.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/crc/catalogue.h"
#include "engine/search/checksum_search.h"
#include "search_frames.h"

namespace vantrel {
namespace {

struct NamedCase {
  std::string_view name;
  int width;
};

std::vector<NamedCase> EveryModel() {
  std::vector<NamedCase> cases;
  for (const CrcModel& model : CrcCatalogue()) {
    if (model.width >= 3 && model.width <= 64) cases.push_back({model.name, model.width});
  }
  for (const AlgorithmModel& a : ChecksumAlgorithms()) cases.push_back({a.name, a.width});
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<NamedCase>& info) {
  std::string name(info.param.name);
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
  return name;
}

unsigned Seed(std::string_view name, unsigned salt) {
  return static_cast<unsigned>(std::hash<std::string_view>{}(name)) + salt;
}

// The fits at the width, or nullptr when it was not searched.
const WidthFits* AtWidth(const ChecksumSearchReport& report, int width) {
  for (const WidthFits& w : report.widths) {
    if (w.width == width) return &w;
  }
  return nullptr;
}

// Whether a range fit names the checksum, sent in the given order: as a
// solution, inside a family, or as an algorithm.
bool Names(const RangeFits& fits, std::string_view name, SentOrder sent) {
  const auto crc = [&](const CrcSolution& s) { return s.model.name == name && s.sent == sent; };
  const auto family = [&](const CrcFamily& f) {
    return f.sent == sent && std::find(f.models.begin(), f.models.end(), name) != f.models.end();
  };
  const auto algorithm = [&](const AlgorithmFit& a) {
    return a.algorithm->name == name && a.sent == sent;
  };
  return std::any_of(fits.crc.solutions.begin(), fits.crc.solutions.end(), crc) ||
         std::any_of(fits.crc.families.begin(), fits.crc.families.end(), family) ||
         std::any_of(fits.algorithms.begin(), fits.algorithms.end(), algorithm);
}

// The range at which the report names the checksum at its width, or
// nullptr.
const RangeFits* Found(const ChecksumSearchReport& report, const Checksum& sum, SentOrder sent) {
  const WidthFits* at = AtWidth(report, sum.Width());
  if (at == nullptr) return nullptr;
  for (const RangeFits& fits : at->fits) {
    if (Names(fits, sum.Name(), sent)) return &fits;
  }
  return nullptr;
}

class EveryChecksum : public ::testing::TestWithParam<NamedCase> {
 protected:
  Checksum Sum() const { return *FindChecksum(GetParam().name); }
};

TEST_P(EveryChecksum, IsFoundWithoutAWidth) {
  const Checksum sum = Sum();
  const unsigned seed = Seed(sum.Name(), 0);
  ChecksumQuery query;
  query.frames =
      testing::RandomChecked(sum, 4 + static_cast<int>(seed % 3), 4, 40, sum.Order(), seed);
  ASSERT_FALSE(ChecksumSearchProblem(query));
  const ChecksumSearchReport report = SearchChecksums(query);
  const RangeFits* fits = Found(report, sum, sum.Order());
  ASSERT_NE(fits, nullptr);
  EXPECT_EQ(fits->start, 0);
  EXPECT_EQ(fits->gap, 0);
  // Four frames of an 8-bit CRC fit by chance about 1 in 130 times.
  const WidthFits& width = *AtWidth(report, sum.Width());
  if (query.frames.size() >= 5) {
    EXPECT_FALSE((sum.IsCrc() ? width.crcOdds : width.algorithmOdds).likelyChance);
  }
}

TEST_P(EveryChecksum, IsFoundBehindATrailer) {
  const Checksum sum = Sum();
  const unsigned seed = Seed(sum.Name(), 1);
  ChecksumQuery query;
  query.trailer = 1;
  query.frames = testing::RandomChecked(sum, 4 + static_cast<int>(seed % 3), 4, 40, sum.Order(),
                                        seed, 0, {0x03});
  ASSERT_FALSE(ChecksumSearchProblem(query));
  const ChecksumSearchReport report = SearchChecksums(query);
  EXPECT_NE(Found(report, sum, sum.Order()), nullptr);
}

// A header of 1 to 4 random bytes left out: the range found starts after it.
TEST_P(EveryChecksum, FindsTheRangeAfterAHeader) {
  const Checksum sum = Sum();
  const unsigned seed = Seed(sum.Name(), 2);
  const std::size_t header = 1 + seed % 4;
  ChecksumQuery query;
  query.width = sum.Width();
  query.rangeAuto = true;
  query.frames =
      testing::RandomChecked(sum, 4 + static_cast<int>(seed % 3), 4, 40, sum.Order(), seed, header);
  ASSERT_FALSE(ChecksumSearchProblem(query));
  const ChecksumSearchReport report = SearchChecksums(query);
  const RangeFits* fits = Found(report, sum, sum.Order());
  ASSERT_NE(fits, nullptr);
  EXPECT_EQ(fits->start, static_cast<int>(header));
  EXPECT_EQ(fits->gap, 0);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryChecksum, ::testing::ValuesIn(EveryModel()), CaseName);

// Frames that all start with the same sync byte: a CRC covering the rest
// fits with the range from the first byte too (with another init), so the
// widest range is reported with the shared byte noted.
TEST(RangeAuto, SharedFirstBytesCannotTellRangesApart) {
  const Checksum sum = *FindChecksum("CRC-16/KERMIT");
  std::vector<std::vector<std::uint8_t>> frames =
      testing::RandomChecked(sum, 5, 6, 30, sum.Order(), 5, 1);
  for (auto& frame : frames) frame[0] = 0x7E;
  ChecksumQuery query;
  query.width = 16;
  query.rangeAuto = true;
  query.frames = frames;
  const ChecksumSearchReport report = SearchChecksums(query);
  ASSERT_EQ(report.widths.size(), 1u);
  ASSERT_EQ(report.widths[0].fits.size(), 1u);
  const RangeFits& fits = report.widths[0].fits[0];
  EXPECT_EQ(fits.start, 0);
  EXPECT_EQ(fits.sharedStart, 1);
  // KERMIT's poly and reflection, with its init moved over the byte (two
  // forms, since the poly has the factor x+1).
  ASSERT_FALSE(fits.crc.solutions.empty());
  for (const CrcSolution& s : fits.crc.solutions) {
    EXPECT_EQ(s.model.poly, 0x1021u);
    EXPECT_TRUE(s.model.refin);
  }
}

// A short frame that shares its first byte with the others: the shared
// start is only as long as the short frame leaves room for, whatever the
// gap before the check (found by the CLI fuzz target: a later start past
// the end of the short frame).
TEST(RangeAuto, SharedStartStaysWithinTheShortestFrame) {
  ChecksumQuery query;
  query.width = 16;
  query.rangeAuto = true;
  query.frames = {{0x7E, 0x79, 0x42, 0xBD, 0xF2, 0x63, 0x4E},
                  {0x7E, 0x21, 0x06, 0xF0, 0x84, 0x77, 0x62, 0xF0, 0x6F, 0x89},
                  {0x7E, 0xF3, 0xCB, 0x4D}};
  ASSERT_FALSE(ChecksumSearchProblem(query));
  const ChecksumSearchReport report = SearchChecksums(query);
  for (const WidthFits& w : report.widths) {
    for (const RangeFits& f : w.fits) EXPECT_LE(f.sharedStart + f.gap + 2, 4);
  }
}

// A BCC over all but a start byte, found with the range and without a
// width; the sums of other widths do not fit.
TEST(RangeAuto, FindsABccAfterItsStartByteWithoutAWidth) {
  const Checksum bcc = *FindChecksum("BCC");
  ChecksumQuery query;
  query.rangeAuto = true;
  query.frames = testing::RandomChecked(bcc, 6, 5, 20, SentOrder::kMsbFirst, 9, 1);
  for (auto& frame : query.frames) frame[0] = 0x02;  // STX, outside the BCC
  const ChecksumSearchReport report = SearchChecksums(query);
  const RangeFits* fits = Found(report, bcc, SentOrder::kMsbFirst);
  ASSERT_NE(fits, nullptr);
  EXPECT_EQ(fits->start, 1);
}

// Frames of random bytes: whatever fits at any width is marked likely
// chance.
TEST(RandomFrames, GiveNoFitThatIsNotMarkedLikelyChance) {
  for (unsigned seed = 1; seed <= 24; ++seed) {
    std::mt19937 random(seed);
    ChecksumQuery query;
    const int count = 4 + static_cast<int>(seed % 3);
    for (int i = 0; i < count; ++i) {
      std::vector<std::uint8_t> frame(6 + random() % 30);
      for (std::uint8_t& b : frame) b = static_cast<std::uint8_t>(random());
      query.frames.push_back(std::move(frame));
    }
    query.rangeAuto = seed % 4 == 0;
    for (const WidthFits& w : SearchChecksums(query).widths) {
      for (const RangeFits& fits : w.fits) {
        if (!fits.crc.solutions.empty() || !fits.crc.families.empty()) {
          EXPECT_TRUE(w.crcOdds.likelyChance) << "seed " << seed << " width " << w.width;
        }
        if (!fits.algorithms.empty()) {
          EXPECT_TRUE(w.algorithmOdds.likelyChance) << "seed " << seed << " width " << w.width;
        }
      }
    }
  }
}

// Queries refused, each with its reason.
TEST(ChecksumSearchProblem, RefusesWhatItCannotSearch) {
  ChecksumQuery query;
  EXPECT_EQ(ChecksumSearchProblem(query), "no frames to search");
  query.frames = {{0x01, 0x02, 0x03}};
  query.known.poly = 0x1021;
  EXPECT_EQ(ChecksumSearchProblem(query), "a known poly, init or xorout needs the width");
  query.known = {};
  query.trailer = 5;
  EXPECT_EQ(ChecksumSearchProblem(query), "the trailer must be 0 to 4");
  query.trailer = 0;
  query.rangeAuto = true;
  query.skip = 1;
  EXPECT_EQ(ChecksumSearchProblem(query), "the range is found from the frames: leave out --skip");
}

}  // namespace
}  // namespace vantrel
