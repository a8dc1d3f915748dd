// The odds of a chance fit as the commands write them: a sentence for the
// human form, an object for JSON.
#pragma once

#include <span>
#include <string>

#include "engine/frames/chance_odds.h"

namespace vantrel::cli {

// "Chance: 1 in 256 for one frame; ... (likely chance: more frames would
// tell).\n"
std::string OddsSentence(const ChanceOdds& odds);

// {"one_frame", "these_frames", "tried", "expected_fits", "chance",
// "likely_chance", "text"}.
std::string OddsJson(const ChanceOdds& odds);

// The odds for a fit of `width` among fixed models of these widths (every
// candidate tried), on `frames` frames.
ChanceOdds FixedModelOdds(int width, std::span<const int> widths, bool bits, std::size_t frames);

}  // namespace vantrel::cli
