// The odds that a check fits most frames of a capture by chance: how likely
// it is that, of `tested` frames of random content, at least `fitting` pass
// a check of `bits` bits, when the best of `tried` checks is kept. A
// capture's fit may leave out damaged frames, so this counts "m of n";
// where every frame fits it gives what ChanceOfFit (chance_odds.h) gives.
#pragma once

#include <cstddef>

#include "chance_odds.h"

namespace vantrel {

// tried * P(X >= fitting) for X binomial over tested frames with success
// 2^-bits, capped at 1; 1 when nothing fits.
double ChanceFitOdds(std::size_t tested, std::size_t fitting, int bits, std::size_t tried);

// The same odds in the form the other commands give them in words
// (ChanceText): one frame, the `fitting` frames, the checks tried, and the
// expected chance fits from the m-of-n tail above.
ChanceOdds CaptureFitOdds(std::size_t tested, std::size_t fitting, int bits, std::size_t tried);

// Odds at or below this are taken as a fit, not chance.
inline constexpr double kChanceFitLimit = 1e-6;

}  // namespace vantrel
