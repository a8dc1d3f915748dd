#include "poly_divisors.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <map>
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

}  // namespace

CrcValue ValueMul(CrcValue a, CrcValue b) {
  CrcValue out = 0;
  for (; b != 0; b >>= 1, a <<= 1) {
    if (b & 1) out ^= a;
  }
  return out;
}

std::optional<std::vector<CrcValue>> DivisorsOfDegree(CrcValue g, int degree, long long& budget) {
  // g = (small factors with their powers) * rest.
  std::vector<std::pair<CrcValue, int>> small;
  CrcValue rest = g;
  for (const std::uint32_t smallFactor : kSmallIrreducibles) {
    const CrcValue f = smallFactor;
    if (ValueDegree(rest) < ValueDegree(f)) break;
    int power = 0;
    while (ValueDegree(rest) >= ValueDegree(f) && ValueMod(rest, f) == 0) {
      rest = ValueDiv(rest, f);
      ++power;
    }
    if (power > 0) small.push_back({f, power});
  }

  // Every product of the small factors up to the degree, by its degree.
  std::map<int, std::vector<CrcValue>> products = {{0, {1}}};
  for (const auto& [factor, power] : small) {
    std::map<int, std::vector<CrcValue>> more = products;
    for (const auto& [d, values] : products) {
      for (CrcValue value : values) {
        CrcValue v = value;
        for (int e = 1; e <= power && d + e * ValueDegree(factor) <= degree; ++e) {
          v = ValueMul(v, factor);
          more[d + e * ValueDegree(factor)].push_back(v);
        }
      }
    }
    products = std::move(more);
  }

  std::vector<CrcValue> divisors;
  for (const auto& [d, values] : products) {
    const std::optional<std::vector<CrcValue>> large = LargeDivisors(rest, degree - d, budget);
    if (!large) return std::nullopt;
    for (CrcValue value : values) {
      for (CrcValue part : *large) divisors.push_back(ValueMul(value, part));
    }
  }
  std::sort(divisors.begin(), divisors.end());
  divisors.erase(std::unique(divisors.begin(), divisors.end()), divisors.end());
  return divisors;
}

}  // namespace vantrel
