// The odds that a check fits frames by chance: how likely it is that, of
// `tested` frames of random content, at least `fitting` pass a check of
// `bits` bits, when the best of `tried` checks is kept. Kept behind this
// one function so that a shared estimate can take its place.
#pragma once

#include <cstddef>

namespace vantrel {

// tried * P(X >= fitting) for X binomial over tested frames with success
// 2^-bits, capped at 1; 1 when nothing fits.
double ChanceFitOdds(std::size_t tested, std::size_t fitting, int bits, std::size_t tried);

// Odds at or below this are taken as a fit, not chance.
inline constexpr double kChanceFitLimit = 1e-6;

}  // namespace vantrel
