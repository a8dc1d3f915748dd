#include "odds_text.h"

#include <cmath>

namespace vantrel::cli {
std::string OddsSentence(const ChanceOdds& o) {
  return "Chance: " + ChanceText(o) +
         (o.likelyChance ? " (likely chance: more frames would tell)" : "") + ".\n";
}

Json OddsJson(const ChanceOdds& o) {
  Json object = Json::object();
  object["one_frame"] = o.oneFrame;
  // Past what a double holds (a long capture) JSON has no number for it:
  // null, the text giving its power of ten.
  object["these_frames"] = std::isfinite(o.theseFrames) ? Json(o.theseFrames) : Json(nullptr);
  object["tried"] = o.tried;
  object["expected_fits"] = o.expectedFits;
  object["chance"] = o.chance;
  object["likely_chance"] = o.likelyChance;
  object["text"] = ChanceText(o);
  return object;
}

ChanceOdds FixedModelOdds(int width, std::span<const int> widths, bool bits, std::size_t frames) {
  const std::vector<TriedSets> tried = FixedModels(widths, bits);
  const TriedSets fit{1, bits ? width : 8 * ((width + 7) / 8), 0};
  return ChanceOfFit(fit, tried, frames);
}

}  // namespace vantrel::cli
