// The polynomial arithmetic under the search, against products worked by
// hand: x^8+x^2+x+1 (0x107) and x^16+x^15+x^2+1 = (x+1)(x^15+x+1).
#include <gtest/gtest.h>

#include <random>

#include "engine/crc/catalogue.h"
#include "engine/crc/crc_engine.h"

#include "engine/search/gf2_clmul.h"
#include "engine/search/gf2_poly.h"
#include "engine/search/gf2_system.h"
#include "engine/search/poly_candidates.h"
#include "engine/search/poly_divisors.h"
#include "engine/search/poly_remainders.h"
#include "engine/search/serial_crc.h"

namespace vantrel {
namespace {

Gf2Poly P(CrcValue v) { return Gf2Poly::FromValue(v); }

struct PolyCase {
  const char* name;
  CrcValue a, b;
  CrcValue product, remainder, gcd;
};

const PolyCase kPolyCases[] = {
    {"x_plus_1_squared", 0x3, 0x3, 0x5, 0x0, 0x3},
    {"crc16_factors", 0x3, 0x8003, 0x18005, 0x3, 0x1},
    {"crc16_by_x_plus_1", 0x18005, 0x3, 0x2800F, 0x0, 0x3},
    {"crc8_by_x4", 0x107, 0x10, 0x1070, 0x7, 0x1},
    {"zero", 0x0, 0x107, 0x0, 0x0, 0x107},
};

class PolyArithmetic : public ::testing::TestWithParam<PolyCase> {};

TEST_P(PolyArithmetic, ProductRemainderAndGcd) {
  const PolyCase& c = GetParam();
  EXPECT_EQ((P(c.a) * P(c.b)).Low(), c.product);
  EXPECT_EQ(P(c.a).Mod(P(c.b)).Low(), c.remainder);
  EXPECT_EQ(ValueMod(c.a, c.b), c.remainder);
  EXPECT_EQ(Gf2Poly::Gcd(P(c.a), P(c.b)).Low(), c.gcd);
  if (c.a != 0) {
    EXPECT_EQ(ValueDiv(c.product, c.a), c.b);
  }
}

INSTANTIATE_TEST_SUITE_P(HandWorked, PolyArithmetic, ::testing::ValuesIn(kPolyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Gf2Poly, LongShiftsKeepEveryCoefficient) {
  const Gf2Poly p = P(0x18005).Shifted(1000) ^ Gf2Poly::Monomial(3);
  EXPECT_EQ(p.Degree(), 1016);
  EXPECT_EQ(p.ShiftedDown(1000).Low(), 0x18005u);
  EXPECT_EQ(p.LowestPower(), 3);
  // x^1000 = (x^1000 mod P) modulo P, so their difference is a multiple.
  const CrcValue reduced = PowXMod(1000, 0x18005, 16);
  EXPECT_TRUE((Gf2Poly::Monomial(1000) ^ P(reduced)).Mod(P(0x18005)).IsZero());
}

// Divisors of one degree, small factors and large ones mixed: x+1 (0x3),
// x^4+x^3+x^2+x+1 (0x1F), and the irreducible x^9+x^4+1 (0x211), x^10+x^3+1
// (0x409) and x^15+x+1 (0x8003).
struct DivisorCase {
  const char* name;
  CrcValue g;
  int degree;
  std::vector<CrcValue> divisors;  // in increasing order
};

const DivisorCase kDivisorCases[] = {
    {"crc16_arc_poly", ValueMul(0x18005, 0x3), 16, {0x18005}},
    {"its_large_factor", ValueMul(0x18005, 0x3), 15, {0x8003}},
    {"small_square", ValueMul(0x18005, 0x3), 2, {0x5}},
    {"whole", ValueMul(0x18005, 0x3), 17, {ValueMul(0x18005, 0x3)}},
    {"small_only", ValueMul(ValueMul(0x1F, 0x1F), 0x3), 5, {0x21}},
    {"two_large_one_small",
     ValueMul(ValueMul(0x211, 0x409), 0x3),
     10,
     {0x409, ValueMul(0x211, 0x3)}},
    {"large_with_small", ValueMul(ValueMul(0x211, 0x409), 0x3), 11, {ValueMul(0x409, 0x3)}},
    {"none", ValueMul(ValueMul(0x211, 0x409), 0x3), 12, {}},
};

class Divisors : public ::testing::TestWithParam<DivisorCase> {};

TEST_P(Divisors, OfOneDegree) {
  long long budget = 1 << 20;
  const auto found = DivisorsOfDegree(GetParam().g, GetParam().degree, budget);
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, GetParam().divisors);
}

INSTANTIATE_TEST_SUITE_P(HandWorked, Divisors, ::testing::ValuesIn(kDivisorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Gf2System, SolvesAndReportsFreeUnknownsAndContradictions) {
  Gf2System system(0xF);                   // four unknowns a (bit 0) to d (bit 3)
  ASSERT_TRUE(system.Add(0b1100, true));   // c + d = 1
  ASSERT_TRUE(system.Add(0b1000, false));  // d = 0
  ASSERT_TRUE(system.Add(0b0011, true));   // a + b = 1
  EXPECT_EQ(system.Particular(), CrcValue{0b0110});
  ASSERT_EQ(system.Basis().size(), 1u);  // a free: flipping it flips b
  EXPECT_EQ(system.Basis()[0], CrcValue{0b0011});
  EXPECT_TRUE(system.Add(0b1111, false));   // redundant: 0 + 1 + ... holds
  EXPECT_FALSE(system.Add(0b0100, false));  // c = 0 contradicts
  EXPECT_FALSE(system.Consistent());
}

// A second search of the same multiple draws the same budget, and fails
// where the first would have failed with what is left.
TEST(Divisors, RepeatedSplitDrawsTheSameBudget) {
  const CrcValue g = ValueMul(ValueMul(0x211, 0x409), 0x3);
  long long budget = 1 << 20;
  const auto first = DivisorsOfDegree(g, 10, budget);
  const long long spent = (1 << 20) - budget;
  ASSERT_TRUE(first);
  ASSERT_GT(spent, 0);
  long long again = spent;
  EXPECT_EQ(DivisorsOfDegree(g, 10, again), first);
  EXPECT_EQ(again, 0);
  long long tooLittle = spent - 1;
  EXPECT_FALSE(DivisorsOfDegree(g, 10, tooLittle));
}

// Four bits at a time against the bit-serial remainder and squaring, for
// every width, on long polynomials and on powers on both sides of the
// streamed limit.
TEST(PolyRemainders, AgreeWithBitSerialRemaindersAtEveryWidth) {
  std::mt19937_64 random(20);
  for (int width = 1; width <= 64; ++width) {
    for (int round = 0; round < 4; ++round) {
      const CrcValue low = (static_cast<CrcValue>(random()) & CrcMask(width)) | 1;
      const CrcValue poly = (CrcValue{1} << width) | low;
      const PolyRemainders remainders(poly, width);
      std::vector<std::uint64_t> words(1 + random() % 6);
      for (std::uint64_t& word : words) word = random();
      const Gf2Poly s = Gf2Poly::FromWords(words);
      EXPECT_EQ(remainders.Of(s), ReduceMod(s, poly, width)) << width;
      for (std::uint64_t power : {std::uint64_t{0}, std::uint64_t{width - 1ULL}, random() % 600,
                                  std::uint64_t{2048}, 2049 + random() % 9000}) {
        EXPECT_EQ(remainders.PowX(power), PowXMod(power, poly, width)) << width << " " << power;
      }
    }
  }
}

// Once every unknown is fixed, further equations are checked against the
// one solution, in the high word's unknowns as in the low word's.
TEST(Gf2System, FullRankChecksFurtherEquations) {
  const CrcValue high = CrcValue{1} << 64;
  Gf2System system(0x3 | (0x3 * high));       // a, b (bits 0, 1) and c, d (bits 64, 65)
  ASSERT_TRUE(system.Add(0x1 | high, true));  // a + c = 1
  ASSERT_TRUE(system.Add(0x2, false));        // b = 0
  ASSERT_TRUE(system.Add(2 * high, true));    // d = 1
  ASSERT_TRUE(system.Add(high, false));       // c = 0, so a = 1
  EXPECT_EQ(system.Particular(), CrcValue{0x1} | (2 * high));
  EXPECT_TRUE(system.Basis().empty());
  EXPECT_TRUE(system.Add(0x1 | (2 * high), false));  // a + d = 0 holds
  EXPECT_FALSE(system.Add(0x3 | high, false));       // a + b + c = 1, not 0
  EXPECT_FALSE(system.Consistent());
}

// Bit by bit without tables, as the engine computes: every catalogue model
// up to width 64 on its check text and on a bit string.
TEST(SerialCrc, AgreesWithTheEngine) {
  const std::vector<std::uint8_t> bits = {1, 0, 1, 1, 0, 0, 1, 0, 1, 1, 1, 0, 1};
  for (const CrcModel& model : CrcCatalogue()) {
    if (model.width > 64) continue;
    const CrcEngine engine(model);
    EXPECT_EQ(SerialCrc(model, kCheckText, false), model.check) << model.name;
    EXPECT_EQ(SerialCrc(model, bits, true), engine.Bits(bits)) << model.name;
  }
}

// The CPU's carry-less products against the word-by-word ones.
TEST(CombineTimes, AgreesWithThePortableProducts) {
  std::mt19937_64 random(64);
  for (int round = 0; round < 50; ++round) {
    std::vector<std::uint64_t> a(1 + random() % 8), b(random() % (a.size() + 1));
    for (std::uint64_t& word : a) word = random();
    for (std::uint64_t& word : b) word = random();
    const std::uint64_t u0 = random() >> (random() % 64), u1 = random() >> (random() % 64);
    std::vector<std::uint64_t> fast(a.size() + 1), slow(a.size() + 1);
    CombineTimes(a, b, u0, u1, fast);
    CombineTimesPortable(a, b, u0, u1, slow);
    EXPECT_EQ(fast, slow) << round;
  }
}

// Euclid by runs on the top words against Euclid bit by bit, on long
// polynomials with a common factor of every size up to one of 400 terms.
TEST(Gf2Poly, GcdOfLongPolynomialsAgreesWithBitSteps) {
  std::mt19937_64 random(128);
  auto randomPoly = [&](std::size_t words) {
    std::vector<std::uint64_t> w(words);
    for (std::uint64_t& word : w) word = random();
    return Gf2Poly::FromWords(w);
  };
  for (int round = 0; round < 90; ++round) {
    // A third of the rounds with a factor below x^64, by a short one.
    const Gf2Poly common = round % 3 == 0 ? Gf2Poly::FromValue((random() >> (random() % 60)) | 1)
                                          : randomPoly(1 + random() % 7);
    const Gf2Poly a = common * randomPoly(1 + random() % 6);
    const Gf2Poly b = round % 3 == 0 ? common : common * randomPoly(1 + random() % 6);
    // Bit by bit: each step clears the top term of the higher one.
    Gf2Poly x = a, y = b;
    while (!y.IsZero()) {
      x = x.Mod(y);
      std::swap(x, y);
    }
    EXPECT_EQ(Gf2Poly::Gcd(a, b), x) << round;
    EXPECT_TRUE(a.Mod(x).IsZero() && b.Mod(x).IsZero());
  }
}

}  // namespace
}  // namespace vantrel
