#include "poly_divisors.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "gf2_poly.h"

namespace vantrel {
namespace {

constexpr int kSmallDegree = 8;
constexpr int kMaxSearchedDegree = 18;  // cofactors or divisors tried one by one

// Degree and remainder of small polynomials, for the table below.
constexpr int SmallDegree(std::uint32_t p) { return 31 - std::countl_zero(p); }
constexpr std::uint32_t SmallMod(std::uint32_t a, std::uint32_t m) {
  const int d = SmallDegree(m);
  for (int top = SmallDegree(a); a != 0 && top >= d; top = SmallDegree(a)) a ^= m << (top - d);
  return a;
}

// How many irreducible polynomials there are of degree 1 to kSmallDegree.
constexpr std::size_t kSmallIrreducibleCount = 71;

// Every irreducible polynomial of degree 1 to kSmallDegree, in increasing
// order, by trial division; computed when the program is compiled.
constexpr std::array<std::uint32_t, kSmallIrreducibleCount> MakeSmallIrreducibles() {
  std::array<std::uint32_t, kSmallIrreducibleCount> found{};
  std::size_t count = 0;
  for (std::uint32_t p = 2; p < (1u << (kSmallDegree + 1)); ++p) {
    bool prime = true;
    for (std::size_t i = 0; i < count && prime; ++i) {
      prime = !(2 * SmallDegree(found[i]) <= SmallDegree(p) && SmallMod(p, found[i]) == 0);
    }
    if (prime) found[count++] = p;
  }
  return found;
}

constexpr std::array<std::uint32_t, kSmallIrreducibleCount> kSmallIrreducibles =
    MakeSmallIrreducibles();
static_assert(kSmallIrreducibles.back() == 0x1F9, "every entry filled: the last of degree 8");

// Divisors of rest (which has no factor of degree 1 to kSmallDegree) of
// the given degree; nullopt when too costly.
std::optional<std::vector<CrcValue>> LargeDivisors(CrcValue rest, int degree, long long& budget) {
  const int restDegree = ValueDegree(rest);
  if (degree == 0) return std::vector<CrcValue>{1};
  if (degree == restDegree) return std::vector<CrcValue>{rest};
  if (degree > restDegree || degree <= kSmallDegree || restDegree - degree <= kSmallDegree) {
    return std::vector<CrcValue>{};
  }
  // Search whichever side is shorter: the divisor or its cofactor.
  const int searched = std::min(degree, restDegree - degree);
  if (searched > kMaxSearchedDegree) return std::nullopt;
  const std::uint64_t count = std::uint64_t{1} << (searched - 1);
  budget -= static_cast<long long>(count) * (restDegree + 1);
  if (budget < 0) return std::nullopt;
  std::vector<CrcValue> divisors;
  for (std::uint64_t m = 0; m < count; ++m) {
    const CrcValue q = (CrcValue{1} << searched) | (CrcValue{m} << 1) | 1;
    if (ValueMod(rest, q) != 0) continue;
    divisors.push_back(searched == degree ? q : ValueDiv(rest, q));
  }
  return divisors;
}

// Divides a by a non-zero m in one pass: the remainder, and the quotient
// in quotient. On one word where a fits in it: trial division runs on the
// frames' small multiples.
CrcValue DivideSmall(CrcValue a, CrcValue m, CrcValue& quotient) {
  const int d = ValueDegree(m);
  if ((a >> 64) != 0) {
    CrcValue q = 0;
    for (int top = ValueDegree(a); top >= d; top = ValueDegree(a)) {
      a ^= m << (top - d);
      q |= CrcValue{1} << (top - d);
    }
    quotient = q;
    return a;
  }
  auto rest = static_cast<std::uint64_t>(a);
  const auto divisor = static_cast<std::uint64_t>(m);
  std::uint64_t q = 0;
  for (int top = 63 - std::countl_zero(rest | 1); rest != 0 && top >= d;
       top = 63 - std::countl_zero(rest | 1)) {
    rest ^= divisor << (top - d);
    q |= std::uint64_t{1} << (top - d);
  }
  quotient = q;
  return rest;
}

// The divisors, by trial division of the small factors.
std::optional<std::vector<CrcValue>> SplitDivisors(CrcValue g, int degree, long long& budget) {
  // g = (small factors with their powers) * rest.
  std::vector<std::pair<CrcValue, int>> small;
  CrcValue rest = g;
  for (const std::uint32_t smallFactor : kSmallIrreducibles) {
    const CrcValue f = smallFactor;
    if (ValueDegree(rest) < ValueDegree(f)) break;
    int power = 0;
    CrcValue quotient = 0;
    while (ValueDegree(rest) >= ValueDegree(f) && DivideSmall(rest, f, quotient) == 0) {
      rest = quotient;
      ++power;
    }
    if (power > 0) small.push_back({f, power});
  }

  // Every product of the small factors up to the degree, with its degree.
  std::vector<std::pair<int, CrcValue>> products = {{0, 1}};
  for (const auto& [factor, power] : small) {
    const int step = ValueDegree(factor);
    const std::size_t before = products.size();
    for (std::size_t i = 0; i < before; ++i) {
      auto [d, v] = products[i];
      for (int e = 1; e <= power && d + step <= degree; ++e) {
        v = ValueMul(v, factor);
        d += step;
        products.push_back({d, v});
      }
    }
  }
  // Divisors of the rest once for each degree the products leave, lowest
  // first.
  std::stable_sort(products.begin(), products.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<CrcValue> divisors;
  std::optional<std::vector<CrcValue>> large;
  for (std::size_t i = 0; i < products.size(); ++i) {
    if (i == 0 || products[i].first != products[i - 1].first) {
      large = LargeDivisors(rest, degree - products[i].first, budget);
      if (!large) return std::nullopt;
    }
    for (CrcValue part : *large) divisors.push_back(ValueMul(products[i].second, part));
  }
  std::sort(divisors.begin(), divisors.end());
  divisors.erase(std::unique(divisors.begin(), divisors.end()), divisors.end());
  return divisors;
}

// The last divisors found, with the budget they took: where the frames'
// lengths differ by whole bytes, the factors of x^8k + 1 they leave make
// the wrong ways of reading a CRC give one multiple alike, split once.
struct LastDivisors {
  CrcValue g = 0;
  int degree = -1;
  long long cost = 0;
  std::vector<CrcValue> divisors;
};

}  // namespace

CrcValue ValueMul(CrcValue a, CrcValue b) {
  CrcValue out = 0;
  for (; b != 0; b >>= 1, a <<= 1) {
    if (b & 1) out ^= a;
  }
  return out;
}

// g itself, the last split again, or a new split; each draws the budget
// the split takes.
std::optional<std::vector<CrcValue>> DivisorsOfDegree(CrcValue g, int degree, long long& budget) {
  // Of its own degree, g divides only itself.
  if (ValueDegree(g) == degree) return std::vector<CrcValue>{g};
  thread_local LastDivisors last;
  if (last.g == g && last.degree == degree && budget >= last.cost) {
    budget -= last.cost;
    return last.divisors;
  }
  const long long before = budget;
  std::optional<std::vector<CrcValue>> found = SplitDivisors(g, degree, budget);
  if (found) last = {g, degree, before - budget, *found};
  return found;
}

}  // namespace vantrel
