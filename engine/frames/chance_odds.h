// The odds that a fit is chance: how many fits frames of random bytes would
// give, from how many parameter sets were tried. A set fits one random
// frame with probability 2^-b, b the bits of the check field it must
// match; parameters solved from the frames (a search's init and xorout)
// take up their bits, so a set fits n frames with probability about
// 2^-(b n - solved bits).
//
//   const TriedSets models{.count = 20, .fieldBits = 8};
//   const ChanceOdds odds = ChanceOfFit(models, {&models, 1}, frames.size());
//   out << ChanceText(odds) << (odds.likelyChance ? " (likely chance)" : "");
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace vantrel {

// Parameter sets of one shape tried on the frames.
struct TriedSets {
  double count = 1;    // how many sets
  int fieldBits = 8;   // bits of the check field each frame carries
  int solvedBits = 0;  // bits solved from the frames rather than tried
};

// The groups of fixed models (catalogue models, algorithms, window
// settings: nothing solved) of these widths, as tried on byte frames (each
// check field ceil(width / 8) bytes) or bit frames (width bits): one group
// per field size.
std::vector<TriedSets> FixedModels(std::span<const int> widths, bool bits);

// Bits a search of `width` solves from its frames: init and xorout (width
// bits each) where they are unknown and the frames have two lengths or
// more, one of them where they have one length (init and xorout then trade
// off against each other); never more than the frames carry.
int SearchSolvedBits(int width, std::size_t distinctLengths, bool initKnown, bool xoroutKnown);

// Where chance alone gives a fit more often than this, a fit is likely
// chance.
inline constexpr double kLikelyChance = 1.0 / 1000;

struct ChanceOdds {
  std::size_t frames = 0;
  double oneFrame = 1;      // 1 in oneFrame: one set of the fit's shape fits one frame
  double theseFrames = 1;   // 1 in theseFrames: it fits every one of these frames
  double tried = 0;         // parameter sets tried in all
  double expectedFits = 0;  // chance fits that frames of random bytes would give
  double chance = 0;        // the probability of at least one chance fit
  bool likelyChance = false;
  // theseFrames and 1 / chance as powers of two, which hold where a long
  // capture takes those past what a double holds: 1 in 2^x.
  double log2TheseFrames = 0;
  double log2OneInChance = 0;
};

// The odds for a fit of the shape `fit`, among everything tried, on
// `frames` frames.
ChanceOdds ChanceOfFit(const TriedSets& fit, std::span<const TriedSets> tried, std::size_t frames);

// The expected number of chance fits of everything tried on `frames` frames.
double ExpectedChanceFits(std::span<const TriedSets> tried, std::size_t frames);

// The odds in words, e.g. "1 in 256 for one frame; these 3 frames: about 1
// in 17 million; 20 parameter sets tried: chance alone fits about 1 in 840
// 000".
std::string ChanceText(const ChanceOdds& odds);

// "1 in 256", "about 1 in 17 million", "about 1 in 10^24", "certain".
std::string OneIn(double odds);

// The same for odds also given as log2 of them, for odds past what a
// double holds ("about 1 in 10^4816480").
std::string OneIn(double odds, double log2Odds);

}  // namespace vantrel
