// Search results that were wrong or missing: every width-16 poly tried
// where three long frames leave too many to split (the true model found,
// not given up on), and polys with the factor (x+1)^k, whose forms the
// frames cannot all tell apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/crc/catalogue.h"
#include "engine/search/every_poly.h"
#include "engine/search/gf2_poly.h"
#include "engine/search/poly_candidates.h"
#include "engine/search/poly_divisors.h"
#include "search_frames.h"

namespace vantrel {
namespace {

const std::uint8_t kCheckText[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};

// Three frames of 200, 200 and 50 bytes of one model: one multiple of the
// poly of some 1600 terms, too many factors to split, so every poly of the
// width is tried and the model is among the few that fit.
class LongFrames : public ::testing::TestWithParam<const char*> {};

TEST_P(LongFrames, EveryPolyOfTheWidthIsTried) {
  const CrcModel& model = *FindCrcModel(GetParam());
  SearchQuery query;
  query.width = model.width;
  unsigned seed = 1;
  for (std::size_t length : {200, 200, 50}) {
    query.frames.push_back(
        testing::RandomFrames(model, 1, length, length, false, NaturalOrder(model), seed++)[0]);
  }
  const SearchReport report = SearchCrc(query);
  EXPECT_FALSE(report.open);
  EXPECT_TRUE(std::any_of(report.solutions.begin(), report.solutions.end(),
                          [&](const CrcSolution& s) { return s.model.name == model.name; }));
}

INSTANTIATE_TEST_SUITE_P(Models, LongFrames,
                         ::testing::Values("CRC-16/ARC", "CRC-16/XMODEM", "CRC-16/KERMIT",
                                           "CRC-16/DNP", "CRC-12/UMTS", "CRC-10/ATM"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name) c = std::isalnum(c) ? c : '_';
                           return name;
                         });

// The polys of the width that divide a multiple, by plain long division.
std::vector<CrcValue> DividingByDivision(const Gf2Poly& g, int width) {
  std::vector<CrcValue> polys;
  const CrcValue top = CrcValue{1} << width;
  for (CrcValue low = 1; low < top; low += 2) {
    if (ReduceMod(g, top | low, width) == 0) polys.push_back(top | low);
  }
  return polys;
}

TEST(PolysDividing, AgreesWithLongDivision) {
  std::mt19937 random(5);
  for (int width : {1, 3, 8, 9, 12, 16}) {
    std::vector<Gf2Poly> multiples;
    for (int i = 0; i < 3; ++i) {
      Gf2Poly g;
      const int degree = 20 + static_cast<int>(random() % 400);
      for (int b = 0; b <= degree; ++b) {
        if (random() & 1) g.Flip(b);
      }
      if (i == 0) {  // a multiple of a known poly of the width
        g = g * Gf2Poly::FromValue((CrcValue{1} << width) | (random() & CrcMask(width)) | 1);
      }
      multiples.push_back(g);
    }
    const std::vector<std::vector<CrcValue>> found = PolysDividing(multiples, width);
    for (std::size_t i = 0; i < multiples.size(); ++i) {
      EXPECT_EQ(found[i], DividingByDivision(multiples[i], width)) << "width " << width;
    }
    EXPECT_FALSE(found[0].empty());
  }
}

// A poly with the factor (x+1)^k: 2^min(k, 8) forms give the same CRC for
// every byte frame, whatever its length, and 2 for every bit frame (frames
// whose lengths differ by an odd number of bits narrow the rest).
struct X1Case {
  const char* name;
  int k;
  bool bits;
  int freeBits;  // forms the search reports: 2^freeBits
};

class X1Factor : public ::testing::TestWithParam<X1Case> {};

TEST_P(X1Factor, SaysWhichFormsNoFrameCanTellApart) {
  const X1Case& c = GetParam();
  constexpr int kWidth = 16;
  CrcValue power = 1;  // (x+1)^k
  for (int i = 0; i < c.k; ++i) power = ValueMul(power, 3);
  // A cofactor with an odd number of terms, so x+1 divides the poly k times.
  const int cofactorDegree = kWidth - c.k;
  const CrcValue cofactor = (CrcValue{1} << cofactorDegree) | 0x3;
  CrcModel model;
  model.width = kWidth;
  model.poly = ValueMul(power, cofactor) & CrcMask(kWidth);
  model.init = 0x1D0F;
  model.xorout = 0x4A3C;
  model.refin = model.refout = true;
  ASSERT_EQ(X1Power(model.poly | (CrcValue{1} << kWidth)), c.k);

  SearchQuery query;
  query.width = kWidth;
  query.bits = c.bits;
  query.known.poly = model.poly;
  query.known.refin = query.known.refout = true;
  query.frames = testing::RandomFrames(model, 6, c.bits ? 33 : 4, c.bits ? 301 : 40, c.bits,
                                       NaturalOrder(model), 17);
  const SearchReport report = SearchCrc(query);
  ASSERT_FALSE(report.open);
  std::vector<CrcModel> forms;
  for (const CrcSolution& s : report.solutions) forms.push_back(s.model);
  for (const CrcFamily& f : report.families) {
    EXPECT_EQ(f.x1Power, c.k);
    EXPECT_EQ(f.sameBits, std::min(c.k, c.bits ? 1 : 8));
    EXPECT_EQ(f.freeBits, c.freeBits);
    for (std::uint32_t pick = 0; pick < (1u << f.freeBits); ++pick) {
      CrcModel m = f.model;
      for (int i = 0; i < f.freeBits; ++i) {
        if ((pick >> i) & 1) {
          m.init ^= f.steps[static_cast<std::size_t>(i)].first;
          m.xorout ^= f.steps[static_cast<std::size_t>(i)].second;
        }
      }
      forms.push_back(m);
    }
  }
  ASSERT_EQ(forms.size(), std::size_t{1} << c.freeBits);
  // The steps no frame can tell apart keep the CRC of frames of any other
  // whole-byte (any bit) length.
  for (const CrcFamily& f : report.families) {
    ASSERT_EQ(f.sameSteps.size(), static_cast<std::size_t>(f.sameBits));
    const CrcEngine truth(model);
    for (const auto& [init, xorout] : f.sameSteps) {
      CrcModel moved = model;
      moved.init ^= init;
      moved.xorout ^= xorout;
      const CrcEngine other(moved);
      for (const auto& frame :
           testing::RandomFrames(model, 8, 1, 90, c.bits, NaturalOrder(model), 23)) {
        EXPECT_EQ(c.bits ? other.Bits(frame) : other.Bytes(frame),
                  c.bits ? truth.Bits(frame) : truth.Bytes(frame));
      }
    }
  }
  // Every form shares the check value, and the true model is one of them.
  const CrcValue check = CrcEngine(model).Bytes(kCheckText);
  for (const CrcModel& m : forms) EXPECT_EQ(CrcEngine(m).Bytes(kCheckText), check);
  EXPECT_TRUE(std::any_of(forms.begin(), forms.end(), [&](const CrcModel& m) {
    return m.init == model.init && m.xorout == model.xorout;
  }));
}

INSTANTIATE_TEST_SUITE_P(Rows, X1Factor,
                         ::testing::Values(X1Case{"cube_in_bytes", 3, false, 3},
                                           X1Case{"ninth_power_in_bytes", 9, false, 8},
                                           X1Case{"cube_in_bits", 3, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two frames of different lengths give no multiple of the poly: the polys
// and readings under which some init and xorout fit them are counted, as
// trying every poly, init, refin and refout finds.
TEST(TwoFrames, CountsThePolysThatFit) {
  for (int width : {5, 8}) {
    const CrcModel& model = *FindCrcModel(width == 5 ? "CRC-5/USB" : "CRC-8/SMBUS");
    SearchQuery query;
    query.width = width;
    query.frames = {
        testing::WithCrc(model, {0x12, 0x34, 0x56}, false, NaturalOrder(model)),
        testing::WithCrc(model, {0xA0, 0x0B, 0xC7, 0x7D, 0x01}, false, NaturalOrder(model))};
    const SearchReport report = SearchCrc(query);
    ASSERT_TRUE(report.open);
    std::set<std::tuple<CrcValue, bool, bool>> readings;  // poly, refin, refout
    for (const auto& [poly, init, refin, refout, xorout] : testing::TryEverySet(query)) {
      readings.insert({poly, refin, refout});
    }
    const long long fits = static_cast<long long>(readings.size());
    EXPECT_EQ(report.fitCount, fits) << "width " << width;
  }
}

}  // namespace
}  // namespace vantrel
