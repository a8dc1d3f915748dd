#include "chance_fit.h"

#include <algorithm>
#include <cmath>

namespace vantrel {

double ChanceFitOdds(std::size_t tested, std::size_t fitting, int bits, std::size_t tried) {
  if (fitting == 0 || tested == 0 || bits <= 0) return 1.0;
  const double p = std::ldexp(1.0, -bits);
  const double n = static_cast<double>(tested);
  // Sum of the binomial terms from `fitting` up, in logarithms: the terms
  // fall fast, so the sum stops once they no longer count.
  double tail = 0.0;
  for (std::size_t k = fitting; k <= tested; ++k) {
    const double kk = static_cast<double>(k);
    const double logTerm = std::lgamma(n + 1) - std::lgamma(kk + 1) - std::lgamma(n - kk + 1) +
                           kk * std::log(p) + (n - kk) * std::log1p(-p);
    const double term = std::exp(logTerm);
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
  return odds;
}

}  // namespace vantrel
