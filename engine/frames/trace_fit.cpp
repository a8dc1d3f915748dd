#include "trace_fit.h"

#include <algorithm>

#include "chance_fit.h"
#include "frame_crc.h"
#include "frame_verdict.h"
#include "window_models.h"

namespace vantrel {
namespace {

struct Tally {
  std::size_t frames = 0;
  std::size_t tested = 0;
  std::size_t explained = 0;
  std::size_t named = 0;
  int bits = 0;  // the fewest check bits a tested frame carries
};

std::size_t Side(TraceDirection direction) { return direction == TraceDirection::Reader ? 0 : 1; }

// Check bits of a verdict: 8 for a BCC, the width for a CRC.
int CheckBits(const FrameVerdict& verdict, const TraceProtocol& protocol) {
  int bits = 0;
  for (const CheckResult& check : verdict.checks) {
    bits += check.kind == CheckKind::Bcc ? 8 : protocol.model.width;
  }
  return bits;
}

// What a protocol must still be able to explain to be chosen: for each
// direction, the frames looked at and the most that any protocol so far
// explains (none asked where nothing fits yet; one, which no protocol can
// reach, where no frame was seen).
struct FitBar {
  std::array<std::size_t, 2> seen{};
  std::array<std::size_t, 2> need{};
};

// Runs the protocol's rules over the frames in order; the first kFitFrames
// of each direction are counted. Stops, returning nullopt, once it leaves
// too many frames of both directions unexplained to explain as many as
// the bar, when there is one, needs: it can no longer be chosen.
std::optional<std::array<Tally, 2>> TallyProtocol(const TraceProtocol& protocol,
                                                  std::span<const TraceFrame> frames,
                                                  const FitBar* bar = nullptr) {
  std::array<Tally, 2> tally{};
  ProtocolJudge judge(protocol);
  FrameVerdict verdict;
  const auto shortOf = [&](std::size_t side) {
    return tally[side].frames - tally[side].explained + bar->need[side] > bar->seen[side];
  };
  for (const TraceFrame& frame : frames) {
    judge.Judge(frame, verdict);
    Tally& t = tally[Side(frame.direction)];
    if (t.frames >= kFitFrames) continue;
    ++t.frames;
    if (verdict.kind == VerdictKind::Checked) {
      ++t.tested;
      const int bits = CheckBits(verdict, protocol);
      t.bits = t.bits == 0 ? bits : std::min(t.bits, bits);
      if (!verdict.WrongCheck()) {
        ++t.explained;
        if (verdict.named) ++t.named;
        continue;
      }
    }
    if (bar != nullptr && shortOf(0) && shortOf(1)) return std::nullopt;
  }
  return tally;
}

// The bar that the best fits so far set for the next protocol.
FitBar BarOf(const std::array<TraceFit, 2>& best, const std::array<std::size_t, 2>& seen) {
  FitBar bar;
  bar.seen = seen;
  for (std::size_t side = 0; side < 2; ++side) {
    bar.need[side] = seen[side] == 0 ? 1 : best[side].found ? best[side].explained : 0;
  }
  return bar;
}

// Tries every candidate CRC on the first kFitFrames frames of each
// direction that hold data before a CRC.
std::vector<std::array<Tally, 2>> TallyCandidates(const FrameMatcher& matcher,
                                                  std::span<const TraceFrame> frames,
                                                  bool bitFrames) {
  const std::vector<Candidate>& candidates = matcher.Candidates();
  std::vector<std::array<Tally, 2>> tally(candidates.size());
  std::array<std::size_t, 2> seen{};
  std::vector<std::uint8_t> units;
  std::vector<FrameMatch> matches;
  for (const TraceFrame& frame : frames) {
    const std::size_t side = Side(frame.direction);
    if (seen[side] >= kFitFrames) continue;
    ++seen[side];
    if (!bitFrames && frame.lastBits != 0) continue;
    FrameUnits(frame, bitFrames, false, units);
    matcher.Match(units, matches);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      if (units.size() <= CrcUnits(candidates[i].model, bitFrames)) continue;
      Tally& t = tally[i][side];
      ++t.tested;
      if (matches[i] == FrameMatch::Exact) ++t.explained;
    }
  }
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    for (std::size_t side = 0; side < 2; ++side) {
      tally[i][side].frames = seen[side];
      tally[i][side].bits = candidates[i].model.width;
    }
  }
  return tally;
}

// The odds that a tally's fit is chance among `tried` checks: the figure
// that decides, and the same in words.
struct FitChance {
  double odds = 1.0;
  ChanceOdds words;
};

FitChance ChanceOf(const Tally& t, std::size_t tried) {
  return {ChanceFitOdds(t.tested, t.explained, t.bits, tried),
          CaptureFitOdds(t.tested, t.explained, t.bits, tried)};
}

TraceFit FitOf(const Tally& t, const FitChance& chance) {
  TraceFit fit;
  fit.frames = t.frames;
  fit.tested = t.tested;
  fit.explained = t.explained;
  fit.named = t.named;
  fit.odds = chance.odds;
  fit.chance = chance.words;
  return fit;
}

TraceFit ProtocolFit(const TraceProtocol& protocol, const Tally& t, const FitChance& chance) {
  TraceFit fit = FitOf(t, chance);
  fit.protocol = &protocol;
  fit.name = protocol.name;
  fit.crcName = protocol.model.name;
  return fit;
}

// A tally of both directions together: one protocol is one guess for the
// whole exchange.
Tally Pooled(const std::array<Tally, 2>& t) {
  Tally both;
  both.tested = t[0].tested + t[1].tested;
  both.explained = t[0].explained + t[1].explained;
  both.bits = t[0].bits == 0   ? t[1].bits
              : t[1].bits == 0 ? t[0].bits
                               : std::min(t[0].bits, t[1].bits);
  return both;
}

// True when a explains more frames than b, or as many with more named ones.
bool Better(const TraceFit& a, const TraceFit& b) {
  if (!b.found) return true;
  if (a.explained != b.explained) return a.explained > b.explained;
  return a.named > b.named;
}

}  // namespace

std::string CandidateName(const Candidate& candidate) {
  if (!candidate.model.name.empty() || !candidate.window) return std::string(candidate.model.name);
  const WindowSetting& s = *candidate.window;
  std::string name(VariantCaption(s.variant));
  name += ' ';
  name += StartCaption(s.start);
  if (s.complement) name += " complemented";
  return name;
}

std::array<TraceFit, 2> ChooseFits(std::span<const TraceFrame> frames, bool bitFrames) {
  const FrameMatcher matcher(FrameCandidates(bitFrames, false), bitFrames);
  const std::size_t tried = TraceProtocols().size() + matcher.Candidates().size();
  std::array<TraceFit, 2> best{};
  std::array<std::size_t, 2> seen{};
  for (const TraceFrame& frame : frames) {
    if (seen[Side(frame.direction)] < kFitFrames) ++seen[Side(frame.direction)];
  }
  for (std::size_t side = 0; side < 2; ++side) best[side].frames = seen[side];

  // A protocol that can no longer explain as many frames as the best is
  // not tallied to the end (its tally is left empty): it cannot be chosen.
  std::vector<std::array<Tally, 2>> protocolTallies;
  for (const TraceProtocol& protocol : TraceProtocols()) {
    const FitBar bar = BarOf(best, seen);
    const std::optional<std::array<Tally, 2>> counted = TallyProtocol(protocol, frames, &bar);
    const std::array<Tally, 2>& tally =
        protocolTallies.emplace_back(counted.value_or(std::array<Tally, 2>{}));
    if (!counted) continue;
    const FitChance chance = ChanceOf(Pooled(tally), tried);
    if (chance.odds > kChanceFitLimit) continue;
    for (std::size_t side = 0; side < 2; ++side) {
      if (tally[side].explained == 0) continue;
      TraceFit fit = ProtocolFit(protocol, tally[side], chance);
      fit.found = true;
      if (Better(fit, best[side])) best[side] = std::move(fit);
    }
  }
  // A CRC alone replaces a protocol only when it explains more frames: where
  // a protocol already explains every frame looked at, no CRC can.
  bool open = false;
  for (std::size_t side = 0; side < 2; ++side) {
    open = open || (seen[side] > 0 && !(best[side].found && best[side].explained == seen[side]));
  }
  const std::vector<std::array<Tally, 2>> tallies =
      open ? TallyCandidates(matcher, frames, bitFrames) : std::vector<std::array<Tally, 2>>{};
  for (std::size_t i = 0; i < tallies.size(); ++i) {
    for (std::size_t side = 0; side < 2; ++side) {
      const Tally& t = tallies[i][side];
      if (t.explained == 0) continue;
      const FitChance chance = ChanceOf(t, tried);
      if (chance.odds > kChanceFitLimit) continue;
      // A CRC alone replaces a protocol only when it explains more frames.
      if (best[side].found && t.explained <= best[side].explained) continue;
      TraceFit fit = FitOf(t, chance);
      fit.found = true;
      fit.candidate = matcher.Candidates()[i];
      fit.name = CandidateName(matcher.Candidates()[i]);
      fit.crcName = fit.name;
      best[side] = std::move(fit);
    }
  }
  // A protocol speaks for both directions: a direction that nothing
  // explains alone (its frames all carry no check, say) follows the other
  // direction's protocol.
  for (std::size_t side = 0; side < 2; ++side) {
    const TraceFit& other = best[1 - side];
    if (best[side].found || !other.found || other.protocol == nullptr) continue;
    const std::size_t index = static_cast<std::size_t>(other.protocol - TraceProtocols().data());
    best[side] = ProtocolFit(*other.protocol, protocolTallies[index][side],
                             FitChance{other.odds, other.chance});
    best[side].found = true;
  }
  return best;
}

std::array<TraceFit, 2> MeasureProtocol(const TraceProtocol& protocol,
                                        std::span<const TraceFrame> frames) {
  const std::array<Tally, 2> tally = *TallyProtocol(protocol, frames);
  const FitChance chance = ChanceOf(Pooled(tally), 1);
  std::array<TraceFit, 2> fits;
  for (std::size_t side = 0; side < 2; ++side) {
    fits[side] = ProtocolFit(protocol, tally[side], chance);
    fits[side].found = tally[side].explained > 0;
  }
  return fits;
}

std::array<TraceFit, 2> MeasureModel(const CrcModel& model, std::string name,
                                     std::span<const TraceFrame> frames, bool bitFrames) {
  const FrameMatcher matcher({Candidate{std::nullopt, model}}, bitFrames);
  const std::array<Tally, 2> tally = TallyCandidates(matcher, frames, bitFrames)[0];
  std::array<TraceFit, 2> fits;
  for (std::size_t side = 0; side < 2; ++side) {
    fits[side] = FitOf(tally[side], ChanceOf(tally[side], 1));
    fits[side].found = tally[side].explained > 0;
    fits[side].candidate = Candidate{std::nullopt, model};
    fits[side].name = name.empty() ? std::string(model.name) : name;
    fits[side].crcName = fits[side].name;
  }
  return fits;
}

}  // namespace vantrel
