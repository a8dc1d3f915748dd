// The search's behaviours beyond the catalogue: bit frames, --skip, known
// parameters, frames of one length, too few frames, mixed models and the
// queries it refuses.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/crc/catalogue.h"
#include "search_frames.h"

namespace vantrel {
namespace {

using testing::NaturalOrder;
using testing::RandomFrames;

// Runs the CRC search on frames generated from catalogue models and checks which part of the
// report carries the answer. A test looks its model up by name, has RandomFrames build frames in a
// chosen bit order, wraps them with Query and passes the result to SearchCrc. Depending on the
// frames, the model is then expected among the solutions, inside an init and xorout family, among
// the named fits of an open search, or nowhere. The last suite calls SearchProblem directly and
// compares the reason given for a refusal.
const CrcModel& Model(std::string_view name) {
  const CrcModel* model = FindCrcModel(name);
  EXPECT_NE(model, nullptr) << name;
  return *model;
}

SentOrder Other(SentOrder sent) {
  return sent == SentOrder::kLsbFirst ? SentOrder::kMsbFirst : SentOrder::kLsbFirst;
}

// Name and sent order must match in the same solution: the right model read in the other order
// does not count, nor does one that appears only in a family or in namedFits.
bool HasSolution(const SearchReport& report, std::string_view name, SentOrder sent) {
  return std::any_of(report.solutions.begin(), report.solutions.end(),
                     [&](const CrcSolution& s) { return s.model.name == name && s.sent == sent; });
}

// The query is checked here as built, with nothing skipped or known. Tests that set skip or known
// do so on the returned query, after this check.
SearchQuery Query(int width, std::vector<std::vector<std::uint8_t>> frames, bool bits = false) {
  SearchQuery query;
  query.width = width;
  query.bits = bits;
  query.frames = std::move(frames);
  EXPECT_FALSE(SearchProblem(query));
  return query;
}

// Bit frames: the bits fed as given, the CRC's bits in either order.
struct BitCase {
  const char* model;
  bool swapped;
};

class BitFrames : public ::testing::TestWithParam<BitCase> {};

TEST_P(BitFrames, FindTheModelByName) {
  const CrcModel& model = Model(GetParam().model);
  const SentOrder sent = GetParam().swapped ? Other(NaturalOrder(model)) : NaturalOrder(model);
  const SearchReport report =
      SearchCrc(Query(model.width, RandomFrames(model, 5, 9, 70, true, sent, 7), true));
  EXPECT_TRUE(HasSolution(report, model.name, sent));
  EXPECT_TRUE(report.families.empty());
}

INSTANTIATE_TEST_SUITE_P(Models, BitFrames,
                         ::testing::Values(BitCase{"CRC-5/EPC-C1G2", false},
                                           BitCase{"CRC-5/EPC-C1G2", true},
                                           BitCase{"CRC-16/GENIBUS", false},
                                           BitCase{"CRC-16/GENIBUS", true}));

// Leading bytes (bits) outside the CRC: found with --skip, and hinted at
// by a search without it.
struct SkipCase {
  const char* model;
  int skip;
  bool bits;
};

class Skip : public ::testing::TestWithParam<SkipCase> {};

TEST_P(Skip, FindsTheModelAndHintsTheSkip) {
  const SkipCase& c = GetParam();
  const CrcModel& model = Model(c.model);
  const SentOrder sent = NaturalOrder(model);
  const std::size_t skip = static_cast<std::size_t>(c.skip);
  // The unit follows the case, bits or bytes. Adding skip to both bounds moves the whole range: 2
  // skipped bytes give lengths 7 to 17, and 6 skipped bits give 26 to 66.
  const std::size_t min = c.bits ? 20 : 5;
  SearchQuery query =
      Query(model.width, RandomFrames(model, 5, min + skip, 3 * min + skip, c.bits, sent, 11, skip),
            c.bits);
  // This search has to run before query.skip is set below, since the same query serves both. It
  // must find nothing at all, yet hint at exactly the number of leading units left out of the CRC.
  const SearchReport without = SearchCrc(query);
  EXPECT_FALSE(without.Found());
  EXPECT_EQ(without.skipHint, c.skip);
  query.skip = c.skip;
  EXPECT_TRUE(HasSolution(SearchCrc(query), model.name, sent));
}

INSTANTIATE_TEST_SUITE_P(SyncBytes, Skip,
                         ::testing::Values(SkipCase{"CRC-16/ISO-IEC-14443-3-A", 1, false},
                                           SkipCase{"CRC-16/KERMIT", 2, false},
                                           SkipCase{"CRC-32/ISO-HDLC", 3, false},
                                           SkipCase{"CRC-5/EPC-C1G2", 6, true}));

// Known parameters narrow the search: every solution keeps them, and a few
// known ones let fewer frames do.
struct KnownCase {
  const char* name;
  const char* model;
  int frames;
  KnownParameters known;
};

class Known : public ::testing::TestWithParam<KnownCase> {};

TEST_P(Known, KeepsTheKnownParameters) {
  const KnownCase& c = GetParam();
  const CrcModel& model = Model(c.model);
  SearchQuery query =
      Query(model.width, RandomFrames(model, c.frames, 6, 30, false, NaturalOrder(model), 3));
  query.known = c.known;
  const SearchReport report = SearchCrc(query);
  EXPECT_FALSE(report.open);
  EXPECT_TRUE(HasSolution(report, model.name, NaturalOrder(model)));
  for (const CrcSolution& s : report.solutions) {
    if (c.known.poly) {
      EXPECT_EQ(s.model.poly, *c.known.poly);
    }
    if (c.known.init) {
      EXPECT_EQ(s.model.init, *c.known.init);
    }
    // This tests whether refin is known, not its value: a known false still enters the branch and
    // must be kept, while an unset one leaves the solution unchecked.
    if (c.known.refin) {
      EXPECT_EQ(s.model.refin, *c.known.refin);
    }
    if (c.known.refout) {
      EXPECT_EQ(s.model.refout, *c.known.refout);
    }
    if (c.known.xorout) {
      EXPECT_EQ(s.model.xorout, *c.known.xorout);
    }
  }
}

// Two frames are enough for a width of 32 once init and xorout are both known, whereas the TooFew
// suite expects two frames with nothing known to leave even a width of 16 open.
INSTANTIATE_TEST_SUITE_P(
    Parameters, Known,
    ::testing::Values(
        KnownCase{"poly", "CRC-16/MCRF4XX", 4, {.poly = 0x1021}},
        KnownCase{"reflections", "CRC-32/BZIP2", 4, {.refin = false, .refout = false}},
        // Known init and xorout make each frame alone a multiple of the poly.
        KnownCase{"init_and_xorout_two_frames",
                  "CRC-32/ISO-HDLC",
                  2,
                  {.init = 0xFFFFFFFF, .xorout = 0xFFFFFFFF}},
        KnownCase{"xorout_three_frames", "CRC-64/XZ", 3, {.xorout = 0xFFFFFFFFFFFFFFFF}},
        KnownCase{"init_three_frames", "CRC-24/OPENPGP", 3, {.init = 0xB704CE}}),
    [](const auto& info) { return std::string(info.param.name); });

// Frames of one length: init and xorout stay tied, every init with one
// xorout, and the catalogue models inside the family are named; one of
// the same poly with another init is outside it.
struct OneLengthCase {
  const char* model;
  const char* outside;
};

class OneLength : public ::testing::TestWithParam<OneLengthCase> {};

TEST_P(OneLength, ReportsTheInitXoroutFamily) {
  const CrcModel& model = Model(GetParam().model);
  const SentOrder sent = NaturalOrder(model);
  const SearchQuery query = Query(model.width, RandomFrames(model, 4, 12, 12, false, sent, 5));
  const SearchReport report = SearchCrc(query);
  const auto family =
      std::find_if(report.families.begin(), report.families.end(), [&](const CrcFamily& f) {
        return f.model.poly == model.poly && f.sent == sent && f.model.refin == model.refin;
      });
  ASSERT_NE(family, report.families.end());
  // Over frames of one length, a change of init alters each CRC by the same constant, which xorout
  // can cancel. No single init can therefore be singled out, and the model must appear in a family
  // rather than as a solution.
  EXPECT_TRUE(report.solutions.empty());
  EXPECT_TRUE(family->everyInit);
  // Each bit of init is free, so at width 16 the family holds 65536 pairs, represented by the one
  // with init 0.
  EXPECT_EQ(family->freeBits, model.width);
  EXPECT_EQ(family->model.init, 0u);
  EXPECT_EQ(family->lengthBits, 12 * 8);
  const auto& names = family->models;
  EXPECT_NE(std::find(names.begin(), names.end(), model.name), names.end());
  // Sharing the poly is not enough, as the family ties one xorout to each init. CRC-16/XMODEM has
  // init 0 and xorout 0; CRC-16/IBM-3740 also has xorout 0 but init 0xFFFF, for which the family
  // needs a different xorout.
  EXPECT_EQ(std::find(names.begin(), names.end(), GetParam().outside), names.end());
  // The member with init all ones fits as well.
  CrcModel ones = family->model;
  ones.init = CrcMask(model.width);
  ones.xorout = family->xoroutForOnes;
  // Each frame is cut back to its data, dropping 1, 2 or 4 CRC bytes for widths 8, 16 and 32, and
  // then rebuilt with the all-ones member. Equality with the whole frame proves xoroutForOnes.
  for (const auto& frame : query.frames) {
    std::vector<std::uint8_t> data(frame.begin(), frame.end() - (model.width + 7) / 8);
    EXPECT_EQ(testing::WithCrc(ones, data, false, sent), frame);
  }
}

INSTANTIATE_TEST_SUITE_P(Models, OneLength,
                         ::testing::Values(OneLengthCase{"CRC-16/XMODEM", "CRC-16/IBM-3740"},
                                           OneLengthCase{"CRC-16/KERMIT", "CRC-16/MCRF4XX"},
                                           OneLengthCase{"CRC-32/ISO-HDLC", "CRC-32/JAMCRC"},
                                           OneLengthCase{"CRC-8/SMBUS", "CRC-8/I-432-1"}));

// Too few frames leave the poly open; the catalogue models that fit are
// still named.
struct TooFewCase {
  const char* name;
  const char* model;
  int frames;
  bool counted;  // the polys that fit are counted
};

class TooFew : public ::testing::TestWithParam<TooFewCase> {};

TEST_P(TooFew, LeavesThePolyOpen) {
  const TooFewCase& c = GetParam();
  const CrcModel& model = Model(c.model);
  const SentOrder sent = NaturalOrder(model);
  const SearchReport report =
      SearchCrc(Query(model.width, RandomFrames(model, c.frames, 10, 30, false, sent, 9)));
  EXPECT_TRUE(report.open);
  EXPECT_TRUE(report.Found());
  // A negative fitCount means that the polys were not counted, so the sign alone must agree with
  // the case.
  EXPECT_EQ(report.fitCount >= 0, c.counted);
  if (c.counted) {
    EXPECT_GT(report.fitCount, 32);
  }
  if (c.frames == 1 && c.counted) {  // every poly, with each of the 4 readings of one byte
    // With a single frame, xorout can make up for any poly. The x^0 term is fixed, leaving width -
    // 1 bits: at width 8 that is 128 polys, times 4 readings, or 512.
    EXPECT_EQ(report.fitCount, (1LL << (model.width - 1)) * 4);
  }
  EXPECT_TRUE(std::any_of(report.namedFits.begin(), report.namedFits.end(),
                          [&](const CrcSolution& s) { return s.model.name == model.name; }));
}

INSTANTIATE_TEST_SUITE_P(Frames, TooFew,
                         ::testing::Values(TooFewCase{"one_frame", "CRC-32/ISO-HDLC", 1, false},
                                           TooFewCase{"two_frames", "CRC-16/ARC", 2, true},
                                           TooFewCase{"one_frame_width_8", "CRC-8/SMBUS", 1,
                                                      true}));

// Frames from two models: nothing fits, and a single odd frame is named.
struct MixedCase {
  const char* name;
  const char* first;
  const char* second;
  int firstCount, secondCount;
  // The index counts from 0 over the joined frames: after five frames of the first model, the odd
  // one is 5. It stays empty where dropping one frame still leaves a mixture.
  std::optional<std::size_t> fitsWithout;
  std::size_t tried;  // ways of reading the CRC: one byte has one order
};

class Mixed : public ::testing::TestWithParam<MixedCase> {};

TEST_P(Mixed, NothingFitsAndTheOddFrameIsNamed) {
  const MixedCase& c = GetParam();
  const CrcModel& a = Model(c.first);
  const CrcModel& b = Model(c.second);
  auto frames = RandomFrames(a, c.firstCount, 8, 30, false, NaturalOrder(a), 21);
  auto more = RandomFrames(b, c.secondCount, 8, 30, false, NaturalOrder(b), 22);
  frames.insert(frames.end(), more.begin(), more.end());
  // The width of the first model serves for all frames, so a case must pair two models of equal
  // width.
  const SearchReport report = SearchCrc(Query(a.width, frames));
  EXPECT_FALSE(report.Found());
  EXPECT_EQ(report.tried.size(), c.tried);
  EXPECT_FALSE(report.skipHint);
  EXPECT_EQ(report.fitsWithout, c.fitsWithout);
}

INSTANTIATE_TEST_SUITE_P(
    Models, Mixed,
    ::testing::Values(MixedCase{"half_and_half", "CRC-16/ARC", "CRC-16/XMODEM", 3, 3, {}, 8},
                      MixedCase{"one_odd_frame", "CRC-32/ISO-HDLC", "CRC-32/BZIP2", 5, 1, 5, 8},
                      MixedCase{"width_8", "CRC-8/SMBUS", "CRC-8/MAXIM-DOW", 4, 3, {}, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// Queries the search refuses, with the reason.
struct ProblemCase {
  const char* name;
  int width;
  std::vector<std::vector<std::uint8_t>> frames;
  int skip;
  KnownParameters known;
  std::string reason;
};

class Problems : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(Problems, AreRefusedWithTheirReason) {
  const ProblemCase& c = GetParam();
  SearchQuery query;
  query.width = c.width;
  query.frames = c.frames;
  query.skip = c.skip;
  query.known = c.known;
  // No problem turns into "accepted", so valid queries fit the same table. The query is filled in
  // by hand because Query expects one that is not refused.
  EXPECT_EQ(SearchProblem(query).value_or("accepted"), c.reason);
}

// Frames are numbered from 1 in the reasons. At width 16, a 3-byte frame with 2 bytes skipped is
// refused because 2 + 2 exceeds 3, while a 2-byte frame with nothing skipped is accepted although
// it holds only its CRC. The init 0x100 needs nine bits, one more than its width of 8.
INSTANTIATE_TEST_SUITE_P(
    Queries, Problems,
    ::testing::Values(
        ProblemCase{"width_0", 0, {{1, 2, 3}}, 0, {}, "the width must be 1 to 64"},
        ProblemCase{"width_65", 65, {{1, 2, 3}}, 0, {}, "the width must be 1 to 64"},
        ProblemCase{"no_frames", 16, {}, 0, {}, "no frames to search"},
        ProblemCase{"frame_too_short",
                    32,
                    {{1, 2, 3, 4}, {1, 2, 3}},
                    0,
                    {},
                    "frame 2 has 3 bytes, fewer than the 4 bytes of its CRC"},
        ProblemCase{"skip_too_long",
                    16,
                    {{1, 2, 3}},
                    2,
                    {},
                    "frame 1 has 3 bytes, fewer than the 2 bytes of its CRC and the 2 skipped"},
        ProblemCase{"even_poly",
                    16,
                    {{1, 2, 3}},
                    0,
                    {.poly = 0x1020},
                    "the known poly must fit the width and have its x^0 term (be odd)"},
        ProblemCase{"wide_init",
                    8,
                    {{1, 2, 3}},
                    0,
                    {.init = 0x100},
                    "a known init or xorout is wider than the width"},
        ProblemCase{"crc_only", 16, {{1, 2}}, 0, {}, "accepted"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantrel
