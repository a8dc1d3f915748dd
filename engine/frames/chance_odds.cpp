#include "chance_odds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace vantrel {
namespace {

// log2 of the odds (1 in 2^x) that one set of this shape fits every frame.
double Log2Odds(const TriedSets& sets, std::size_t frames) {
  return std::max(0.0, static_cast<double>(sets.fieldBits) * static_cast<double>(frames) -
                           static_cast<double>(sets.solvedBits));
}

// log2 of 1 / chance. Where the chance is too small to invert in a double,
// the expected fits are the chance itself: log2 of their sum, taken with
// its largest term factored out so that no term underflows.
double Log2OneInChance(std::span<const TriedSets> tried, std::size_t frames, double chance) {
  if (chance > 1e-300) return -std::log2(chance);
  double top = -std::numeric_limits<double>::infinity();
  for (const TriedSets& sets : tried) {
    if (sets.count > 0) top = std::max(top, std::log2(sets.count) - Log2Odds(sets, frames));
  }
  if (!std::isfinite(top)) return std::numeric_limits<double>::infinity();  // nothing tried
  double sum = 0;
  for (const TriedSets& sets : tried) {
    if (sets.count > 0) sum += std::exp2(std::log2(sets.count) - Log2Odds(sets, frames) - top);
  }
  return -(top + std::log2(sum));
}

// Digits grouped by three with spaces past 9999: "4096", "65 536".
std::string Grouped(long long n) {
  std::string digits = std::to_string(n);
  if (digits.size() <= 4) return digits;
  for (std::size_t at = digits.size(); at > 3;) {
    at -= 3;
    digits.insert(at, " ");
  }
  return digits;
}

// Two significant figures of a value of 10 or more.
double TwoFigures(double value) {
  const double unit = std::pow(10, std::floor(std::log10(value)) - 1);
  return std::round(value / unit) * unit;
}

// A number in words: whole numbers below a million exactly, others with
// two significant figures ("840 000", "17 million", "4.3 billion",
// "10^24").
std::string Amount(double value) {
  char text[64];
  if (value < 10 && std::abs(value - std::round(value)) > 1e-9) {
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
  }
  if (value < 1e6) {
    const bool whole = std::abs(value - std::round(value)) < 1e-6;
    return Grouped(
        static_cast<long long>(whole || value < 10 ? std::round(value) : TwoFigures(value)));
  }
  if (value >= 1e15) {
    std::snprintf(text, sizeof text, "10^%.0f", std::floor(std::log10(value)));
    return text;
  }
  static constexpr struct {
    double scale;
    const char* word;
  } kScales[] = {{1e12, "trillion"}, {1e9, "billion"}, {1e6, "million"}};
  for (const auto& s : kScales) {
    if (value >= s.scale) {
      const double v = TwoFigures(value) / s.scale;
      std::snprintf(text, sizeof text, v < 10 ? "%.1f %s" : "%.0f %s", v, s.word);
      return text;
    }
  }
  return "1";
}

}  // namespace

std::vector<TriedSets> FixedModels(std::span<const int> widths, bool bits) {
  std::vector<TriedSets> groups;
  for (int width : widths) {
    const int fieldBits = bits ? width : 8 * ((width + 7) / 8);
    auto group = std::find_if(groups.begin(), groups.end(),
                              [&](const TriedSets& g) { return g.fieldBits == fieldBits; });
    if (group == groups.end()) {
      groups.push_back({1, fieldBits, 0});
    } else {
      group->count += 1;
    }
  }
  return groups;
}

int SearchSolvedBits(int width, std::size_t distinctLengths, bool initKnown, bool xoroutKnown) {
  const int unknown = (initKnown ? 0 : 1) + (xoroutKnown ? 0 : 1);
  return width * std::min(unknown, static_cast<int>(std::min<std::size_t>(distinctLengths, 2)));
}

double ExpectedChanceFits(std::span<const TriedSets> tried, std::size_t frames) {
  double expected = 0;
  for (const TriedSets& sets : tried) expected += sets.count * std::exp2(-Log2Odds(sets, frames));
  return expected;
}

ChanceOdds ChanceOfFit(const TriedSets& fit, std::span<const TriedSets> tried, std::size_t frames) {
  ChanceOdds odds;
  odds.frames = frames;
  odds.oneFrame = std::exp2(fit.fieldBits);
  odds.log2TheseFrames = Log2Odds(fit, frames);
  odds.theseFrames = std::exp2(odds.log2TheseFrames);
  for (const TriedSets& sets : tried) odds.tried += sets.count;
  odds.expectedFits = ExpectedChanceFits(tried, frames);
  odds.chance = -std::expm1(-odds.expectedFits);
  odds.likelyChance = odds.chance > kLikelyChance;
  odds.log2OneInChance = Log2OneInChance(tried, frames, odds.chance);
  return odds;
}

std::string OneIn(double odds) {
  if (odds <= 1.0000001) return "certain";
  const bool exact = odds < 1e6 && std::abs(odds - std::round(odds)) < 1e-6;
  return std::string(exact ? "1 in " : "about 1 in ") + Amount(odds);
}

// Past what a double holds, the power of ten that Amount gives a large
// value, from log2 of it.
std::string OneIn(double odds, double log2Odds) {
  if (std::isfinite(odds)) return OneIn(odds);
  char text[64];
  std::snprintf(text, sizeof text, "about 1 in 10^%.0f", std::floor(log2Odds * std::log10(2.0)));
  return text;
}

std::string ChanceText(const ChanceOdds& odds) {
  std::string text = OneIn(odds.oneFrame) + " for one frame";
  if (odds.frames != 1) {
    text += "; these " + std::to_string(odds.frames) +
            " frames: " + OneIn(odds.theseFrames, odds.log2TheseFrames);
  }
  if (odds.tried > 1.5) {
    text += "; " + Amount(odds.tried) + " parameter sets tried: chance alone ";
    if (odds.expectedFits >= 1.5) {
      text += "gives about " + Amount(odds.expectedFits) + " fits";
    } else {
      text += "gives a fit " + OneIn(1 / odds.chance, odds.log2OneInChance);
    }
  }
  return text;
}

}  // namespace vantrel
