#include "odds_text.h"

#include <cstdio>

#include "json_text.h"

namespace vantrel::cli {
namespace {

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

}  // namespace

std::string OddsSentence(const ChanceOdds& o) {
  return "Chance: " + ChanceText(o) +
         (o.likelyChance ? " (likely chance: more frames would tell)" : "") + ".\n";
}

std::string OddsJson(const ChanceOdds& o) {
  return "{\"one_frame\": " + Number(o.oneFrame) + ", \"these_frames\": " + Number(o.theseFrames) +
         ", \"tried\": " + Number(o.tried) + ", \"expected_fits\": " + Number(o.expectedFits) +
         ", \"chance\": " + Number(o.chance) +
         ", \"likely_chance\": " + (o.likelyChance ? "true" : "false") +
         ", \"text\": " + JsonQuote(ChanceText(o)) + "}";
}

ChanceOdds FixedModelOdds(int width, std::span<const int> widths, bool bits, std::size_t frames) {
  const std::vector<TriedSets> tried = FixedModels(widths, bits);
  const TriedSets fit{1, bits ? width : 8 * ((width + 7) / 8), 0};
  return ChanceOfFit(fit, tried, frames);
}

}  // namespace vantrel::cli
