// The odds of a chance fit: the words they are given in, and the expected
// number of fits against Monte-Carlo runs of frames of random bytes, both
// for fixed models tried one by one and for a search that solves init and
// xorout (within a factor of 2).
#include "engine/frames/chance_odds.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/crc/catalogue.h"
#include "engine/frames/checksum.h"
#include "engine/search/crc_search.h"

namespace vantrel {
namespace {

struct TextCase {
  TriedSets sets;
  std::size_t frames;
  const char* text;
  bool likelyChance;
};

class OddsText : public ::testing::TestWithParam<TextCase> {};

TEST_P(OddsText, SaysTheOddsInWords) {
  const TextCase& c = GetParam();
  const ChanceOdds odds = ChanceOfFit(c.sets, {&c.sets, 1}, c.frames);
  EXPECT_EQ(ChanceText(odds), c.text);
  EXPECT_EQ(odds.likelyChance, c.likelyChance);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, OddsText,
    ::testing::Values(
        TextCase{{1, 8, 0}, 1, "1 in 256 for one frame", true},
        TextCase{
            {1, 8, 0}, 3, "1 in 256 for one frame; these 3 frames: about 1 in 17 million", false},
        TextCase{{20, 8, 0},
                 1,
                 "1 in 256 for one frame; 20 parameter sets tried: chance alone gives a fit "
                 "about 1 in 13",
                 true},
        TextCase{{65536, 16, 32},
                 4,
                 "1 in 65 536 for one frame; these 4 frames: about 1 in 4.3 billion; 65 536 "
                 "parameter sets tried: chance alone gives a fit about 1 in 66 000",
                 false},
        TextCase{{262144, 16, 32},
                 3,
                 "1 in 65 536 for one frame; these 3 frames: 1 in 65 536; 262 144 parameter "
                 "sets tried: chance alone gives about 4 fits",
                 true},
        TextCase{{1, 32, 0},
                 8,
                 "about 1 in 4.3 billion for one frame; these 8 frames: about 1 in 10^77",
                 false},
        // Long captures, past what a double holds (2^1024 and 2^-1074).
        TextCase{{1, 16, 0},
                 1000000,
                 "1 in 65 536 for one frame; these 1000000 frames: about 1 in 10^4816479",
                 false},
        TextCase{{112, 16, 0},
                 300,
                 "1 in 65 536 for one frame; these 300 frames: about 1 in 10^1444; 112 parameter "
                 "sets tried: chance alone gives a fit about 1 in 10^1442",
                 false}));

TEST(OddsText, SolvedParametersLeaveNoOddsAtAll) {
  const TriedSets sets{1, 16, 32};
  const ChanceOdds odds = ChanceOfFit(sets, {&sets, 1}, 2);
  EXPECT_EQ(odds.theseFrames, 1);
  EXPECT_EQ(OneIn(odds.theseFrames), "certain");
  EXPECT_TRUE(odds.likelyChance);
}

TEST(FixedModels, GroupsByTheFieldEachCarries) {
  const int widths[] = {8, 5, 16, 12, 8};
  const std::vector<TriedSets> bytes = FixedModels(widths, false);
  ASSERT_EQ(bytes.size(), 2u);
  EXPECT_EQ(bytes[0].count, 3);
  EXPECT_EQ(bytes[0].fieldBits, 8);
  EXPECT_EQ(bytes[1].count, 2);
  EXPECT_EQ(bytes[1].fieldBits, 16);
  EXPECT_EQ(FixedModels(widths, true).size(), 4u);
}

TEST(SearchSolvedBits, InitAndXoroutTradeOffOverOneLength) {
  EXPECT_EQ(SearchSolvedBits(16, 3, false, false), 32);
  EXPECT_EQ(SearchSolvedBits(16, 1, false, false), 16);
  EXPECT_EQ(SearchSolvedBits(16, 3, true, false), 16);
  EXPECT_EQ(SearchSolvedBits(16, 3, true, true), 0);
}

std::vector<std::uint8_t> RandomBytes(std::mt19937& random, std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

// Fixed models tried one by one on single 6-byte frames of random bytes,
// as when a frame is matched against every 8-bit model: the fits counted
// against the fits expected.
TEST(ChanceOdds, AgreeWithRandomFramesOnFixedModels) {
  std::vector<Checksum> sums;
  for (const CrcModel& model : CrcCatalogue()) {
    if (model.width == 8) sums.emplace_back(model);
  }
  for (const AlgorithmModel& a : ChecksumAlgorithms()) {
    if (a.width == 8) sums.emplace_back(a);
  }
  constexpr int kFrames = 4000;
  std::mt19937 random(11);
  int fits = 0;
  for (int i = 0; i < kFrames; ++i) {
    const std::vector<std::uint8_t> frame = RandomBytes(random, 6);
    for (const Checksum& sum : sums) {
      const std::span<const std::uint8_t> data(frame.data(), 5);
      fits += sum.Sent(sum.Compute(data))[0] == frame[5];
    }
  }
  const TriedSets tried{static_cast<double>(sums.size()), 8, 0};
  const double expected = kFrames * ExpectedChanceFits({&tried, 1}, 1);
  EXPECT_GT(fits, expected / 2);
  EXPECT_LT(fits, expected * 2);
}

// A search that tries every poly and reading and solves init and xorout,
// on three frames of random bytes of three lengths: the parameter sets
// found against those expected.
struct SearchCase {
  int width;
  int trials;
};

class SearchOdds : public ::testing::TestWithParam<SearchCase> {};

TEST_P(SearchOdds, AgreeWithRandomFrames) {
  const SearchCase& c = GetParam();
  std::mt19937 random(static_cast<unsigned>(c.width));
  double found = 0;
  double expected = 0;
  for (int t = 0; t < c.trials; ++t) {
    SearchQuery query;
    query.width = c.width;
    for (std::size_t i = 0; i < 3; ++i) {
      query.frames.push_back(RandomBytes(random, 4 + 5 * i + random() % 5));
    }
    const SearchReport report = SearchCrc(query, false);
    ASSERT_FALSE(report.open);
    found += static_cast<double>(report.solutions.size());
    for (const CrcFamily& f : report.families) found += std::exp2(f.freeBits);
    const int fieldBits = 8 * ((c.width + 7) / 8);
    const TriedSets tried{std::exp2(c.width - 1) * static_cast<double>(report.tried.size()),
                          fieldBits, SearchSolvedBits(c.width, 3, false, false)};
    expected += ExpectedChanceFits({&tried, 1}, 3);
  }
  EXPECT_GT(found, expected / 2);
  EXPECT_LT(found, expected * 2);
}

INSTANTIATE_TEST_SUITE_P(Widths, SearchOdds,
                         ::testing::Values(SearchCase{7, 400}, SearchCase{8, 200},
                                           SearchCase{16, 24}),
                         [](const auto& info) {
                           return "width" + std::to_string(info.param.width);
                         });

}  // namespace
}  // namespace vantrel
