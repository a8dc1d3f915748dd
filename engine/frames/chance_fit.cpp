#include "chance_fit.h"

#include <algorithm>
#include <cmath>

namespace vantrel {

namespace {

// ln of the binomial term: k of n frames pass a check that a random frame
// passes with probability p.
double LogTerm(double n, double k, double p) {
  return std::lgamma(n + 1) - std::lgamma(k + 1) - std::lgamma(n - k + 1) + k * std::log(p) +
         (n - k) * std::log1p(-p);
}

// log2 of tried * P(X >= fitting), for odds too small for a double: the
// terms summed relative to the first, the largest where chance is that
// small.
double Log2ChanceFits(std::size_t tested, std::size_t fitting, int bits, std::size_t tried) {
  const double p = std::ldexp(1.0, -bits);
  const double n = static_cast<double>(tested);
  const double first = LogTerm(n, static_cast<double>(fitting), p);
  double sum = 0.0;
  for (std::size_t k = fitting; k <= tested; ++k) {
    const double term = std::exp(LogTerm(n, static_cast<double>(k), p) - first);
    sum += term;
    if (term < sum * 1e-17) break;
  }
  return (first + std::log(sum)) / std::log(2.0) +
         std::log2(static_cast<double>(std::max<std::size_t>(tried, 1)));
}

}  // namespace

double ChanceFitOdds(std::size_t tested, std::size_t fitting, int bits, std::size_t tried) {
  if (fitting == 0 || tested == 0 || bits <= 0) return 1.0;
  const double p = std::ldexp(1.0, -bits);
  const double n = static_cast<double>(tested);
  // Sum of the binomial terms from `fitting` up, in logarithms: the terms
  // fall fast, so the sum stops once they no longer count.
  double tail = 0.0;
  for (std::size_t k = fitting; k <= tested; ++k) {
    const double term = std::exp(LogTerm(n, static_cast<double>(k), p));
    tail += term;
    if (term < tail * 1e-17) break;
  }
  return std::min(1.0, tail * static_cast<double>(std::max<std::size_t>(tried, 1)));
}

ChanceOdds CaptureFitOdds(std::size_t tested, std::size_t fitting, int bits, std::size_t tried) {
  const TriedSets shape{1, bits, 0};
  const TriedSets all{static_cast<double>(std::max<std::size_t>(tried, 1)), bits, 0};
  ChanceOdds odds = ChanceOfFit(shape, {&all, 1}, fitting);
  // Frames the fit leaves out (damaged ones) make chance likelier than
  // every frame fitting would: the tail counts them.
  odds.expectedFits = all.count * ChanceFitOdds(tested, fitting, bits, 1);
  odds.chance = -std::expm1(-odds.expectedFits);
  odds.likelyChance = odds.chance > kLikelyChance;
  // Where the chance is too small to invert in a double, the words take
  // its power of ten from logarithms.
  odds.log2OneInChance = odds.chance > 1e-300 || fitting == 0 || tested == 0 || bits <= 0
                             ? -std::log2(odds.chance)
                             : -Log2ChanceFits(tested, fitting, bits, tried);
  return odds;
}

}  // namespace vantrel
