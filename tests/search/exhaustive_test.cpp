// The search finds exactly the parameter sets that trying every poly, init,
// refin and refout finds (xorout then follows from the first frame), for
// small widths where that is cheap: frames of real models and frames with
// random CRCs, of random lengths.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <tuple>

#include "engine/search/checksum_search.h"
#include "search_frames.h"

namespace vantrel {
namespace {

using testing::Parameters;
using testing::TryEverySet;

// Compares the CRC search with brute force at widths 3 to 8. A case's seed drives one generator
// that draws a model and frames; the search and TryEverySet then run on the same frames. Listed
// solutions are looked up in the brute-force set, while families are only counted, so agreement
// also rests on equal totals. The first suite gives the search its width; the second leaves it
// out, compares width by width and checks the byte-wide algorithms as well.
struct ExhaustiveCase {
  int width;
  int frames;
  bool realModel;  // frames of one random model, or random CRCs
  unsigned seed;
};

class Exhaustive : public ::testing::TestWithParam<ExhaustiveCase> {};

TEST_P(Exhaustive, FindsExactlyWhatTryingEverySetFinds) {
  const ExhaustiveCase& c = GetParam();
  std::mt19937 random(c.seed);
  const CrcValue mask = CrcMask(c.width);
  CrcModel model;
  model.width = c.width;
  // The | 1 keeps the x^0 term: at width 3 the poly is 1, 3, 5 or 7.
  model.poly = (random() & mask) | 1;
  model.init = random() & mask;
  model.refin = random() & 1;
  model.refout = random() & 1;
  model.xorout = random() & mask;
  SearchQuery query;
  query.width = c.width;
  for (int i = 0; i < c.frames; ++i) {
    std::vector<std::uint8_t> data(1 + random() % 6);
    for (std::uint8_t& b : data) b = static_cast<std::uint8_t>(random());
    std::vector<std::uint8_t> frame =
        testing::WithCrc(model, data, false, testing::NaturalOrder(model));
    // Up to width 8 the CRC fills one byte, so this replaces all of it. The mask keeps the value
    // inside the width: at width 5 a drawn 0xFF becomes 0x1F.
    if (!c.realModel) frame.back() = static_cast<std::uint8_t>(random() & mask);
    query.frames.push_back(std::move(frame));
  }
  const SearchReport report = SearchCrc(query, false);
  ASSERT_FALSE(report.open);
  std::set<Parameters> found;
  for (const CrcSolution& s : report.solutions) {
    const CrcModel& m = s.model;
    found.insert({m.poly, m.init, m.refin, m.refout, m.xorout});
  }
  std::size_t familyPairs = 0;
  // A family with 8 free bits stands for 2^8 = 256 pairs of init and xorout.
  for (const CrcFamily& f : report.families) familyPairs += std::size_t{1} << f.freeBits;
  const std::set<Parameters> every = TryEverySet(query);
  for (const Parameters& p : found) EXPECT_TRUE(every.count(p));
  // Since found lies inside every, equal totals mean nothing was missed: 2 solutions and one
  // family of 8 free bits need 258 sets. A family overlapping a solution would make the sum too
  // high.
  EXPECT_EQ(found.size() + familyPairs, every.size());
}

std::vector<ExhaustiveCase> ExhaustiveCases() {
  std::vector<ExhaustiveCase> cases;
  unsigned seed = 1;
  for (int width = 3; width <= 8; ++width) {
    for (int frames = 3; frames <= 5; ++frames) {
      // 6 widths, 3 frame counts and 2 kinds of frame give 36 cases, seeded 1 to 36.
      for (bool real : {true, false}) cases.push_back({width, frames, real, seed++});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(SmallWidths, Exhaustive, ::testing::ValuesIn(ExhaustiveCases()),
                         [](const auto& info) {
                           const ExhaustiveCase& c = info.param;
                           return "width" + std::to_string(c.width) + "_" +
                                  std::to_string(c.frames) + "frames_" +
                                  (c.realModel ? "model" : "random");
                         });

// Without a width: for each width 3 to 8 the search finds exactly the sets
// that trying every poly, init, refin and refout at that width finds, and
// the 8-bit algorithms that fit are those that computing each finds; the
// frames come from a random model of a random width 3 to 8, from a random
// 8-bit algorithm, or carry random check bytes.
enum class Source { kModel, kAlgorithm, kRandom };

struct NoWidthCase {
  Source source;
  int frames;
  unsigned seed;
};

class ExhaustiveNoWidth : public ::testing::TestWithParam<NoWidthCase> {};

TEST_P(ExhaustiveNoWidth, AgreesWithTryingEverySetAtEachWidth) {
  const NoWidthCase& c = GetParam();
  std::mt19937 random(c.seed);
  const int width = 3 + static_cast<int>(random() % 6);
  CrcModel model;
  model.width = width;
  model.poly = (random() & CrcMask(width)) | 1;
  model.init = random() & CrcMask(width);
  model.refin = random() & 1;
  model.refout = random() & 1;
  model.xorout = random() & CrcMask(width);
  std::vector<const AlgorithmModel*> bytewide;
  for (const AlgorithmModel& a : ChecksumAlgorithms()) {
    if (a.width == 8) bytewide.push_back(&a);
  }
  const Checksum sum = c.source == Source::kAlgorithm
                           ? Checksum(*bytewide[random() % bytewide.size()])
                           : Checksum(model);
  ChecksumQuery query;
  for (int i = 0; i < c.frames; ++i) {
    std::vector<std::uint8_t> data(1 + random() % 6);
    for (std::uint8_t& b : data) b = static_cast<std::uint8_t>(random());
    std::vector<std::uint8_t> frame = testing::WithCheck(sum, data, sum.Order());
    // All 8 bits are drawn, without the mask of the other test, so the value can be too wide for
    // the narrower widths compared below.
    if (c.source == Source::kRandom) frame.back() = static_cast<std::uint8_t>(random());
    query.frames.push_back(std::move(frame));
  }
  const ChecksumSearchReport report = SearchChecksums(query);
  for (int w = 3; w <= 8; ++w) {
    SearchQuery atWidth;
    atWidth.width = w;
    atWidth.frames = query.frames;
    std::set<Parameters> every = TryEverySet(atWidth);
    // A field with bits above the width carries no CRC of the width.
    bool readable = true;
    // One frame is enough to rule a width out. A last byte of 0x2A shifted down by 5 leaves 1, so
    // widths 3 to 5 must report nothing, while 6 to 8 are still compared with the brute-force
    // sets.
    for (const auto& f : query.frames) readable = readable && (f.back() >> w) == 0;
    if (!readable) every.clear();
    std::set<Parameters> found;
    std::size_t familyPairs = 0;
    std::set<std::string_view> algorithms;
    for (const WidthFits& fits : report.widths) {
      // A width absent from the report adds nothing, which passes only if every is empty too. The
      // fits of one width can lie in several ranges, so they are pooled before comparing.
      if (fits.width != w) continue;
      EXPECT_FALSE(fits.open);
      for (const RangeFits& range : fits.fits) {
        for (const CrcSolution& s : range.crc.solutions) {
          found.insert({s.model.poly, s.model.init, s.model.refin, s.model.refout, s.model.xorout});
        }
        for (const CrcFamily& f : range.crc.families) familyPairs += std::size_t{1} << f.freeBits;
        for (const AlgorithmFit& a : range.algorithms) algorithms.insert(a.algorithm->name);
      }
    }
    for (const Parameters& p : found) EXPECT_TRUE(every.count(p)) << "width " << w;
    EXPECT_EQ(found.size() + familyPairs, every.size()) << "width " << w;
    if (w != 8) continue;
    std::set<std::string_view> fitting;
    for (const AlgorithmModel* a : bytewide) {
      const Checksum s(*a);
      bool all = true;
      for (const auto& f : query.frames) {
        // The last byte is the check and the bytes before it are its data, at least one by
        // construction. A single frame that disagrees rules the algorithm out.
        all = all && s.Compute(std::span<const std::uint8_t>(f.data(), f.size() - 1)) == f.back();
      }
      if (all) fitting.insert(a->name);
    }
    EXPECT_EQ(algorithms, fitting);
    // The algorithm that made the frames must itself fit them; with the equality above, this also
    // proves that the search named it.
    if (c.source == Source::kAlgorithm) {
      EXPECT_TRUE(fitting.count(sum.Name()));
    }
  }
}

std::vector<NoWidthCase> NoWidthCases() {
  std::vector<NoWidthCase> cases;
  unsigned seed = 100;
  for (Source source : {Source::kModel, Source::kAlgorithm, Source::kRandom}) {
    for (int frames = 3; frames <= 5; ++frames) {
      for (int i = 0; i < 2; ++i) cases.push_back({source, frames, seed++});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Widths3To8, ExhaustiveNoWidth, ::testing::ValuesIn(NoWidthCases()),
                         [](const auto& info) {
                           const NoWidthCase& c = info.param;
                           const char* source = c.source == Source::kModel       ? "model"
                                                : c.source == Source::kAlgorithm ? "algorithm"
                                                                                 : "random";
                           // Two cases share each source and frame count, so the seed is what
                           // keeps their names distinct.
                           return std::string(source) + "_" + std::to_string(c.frames) + "frames_" +
                                  std::to_string(c.seed);
                         });

}  // namespace
}  // namespace vantrel
