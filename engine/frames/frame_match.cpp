#include "frame_match.h"

#include "engine/crc/catalogue.h"

namespace vantrel {
namespace {

// The value with its `count` low bytes in reverse order.
CrcValue SwapBytes(CrcValue value, std::size_t count) {
  CrcValue out = 0;
  for (std::size_t i = 0; i < count; ++i) {
    out = (out << 8) | (value & 0xFF);
    value >>= 8;
  }
  return out;
}

}  // namespace

std::vector<Candidate> FrameCandidates(bool bitEntry, bool settingsOnly, bool algorithms) {
  std::vector<Candidate> candidates;
  for (WindowVariant variant : kWindowVariants) {
    // In bit entry the reverse variants feed each bit as a whole byte: no
    // bit frame carries their CRC.
    if (bitEntry && IsReverse(variant)) continue;
    for (WindowStart start : kWindowStarts) {
      for (bool complement : {false, true}) {
        const WindowSetting setting{variant, start, complement};
        candidates.push_back({setting, WindowSettingModel(setting)});
      }
    }
  }
  if (settingsOnly) return candidates;
  for (const CrcModel& model : CrcCatalogue()) {
    if (CrcUnits(model, bitEntry) > 0) candidates.push_back({std::nullopt, model});
  }
  if (algorithms && !bitEntry) {
    for (const AlgorithmModel& a : ChecksumAlgorithms())
      candidates.push_back({std::nullopt, {}, &a});
  }
  return candidates;
}

bool SameCandidate(const Candidate& a, const Candidate& b, bool bitEntry) {
  if (a.algorithm || b.algorithm) return a.algorithm == b.algorithm;
  return SameBehaviour(a.model, b.model, bitEntry);
}

bool SameBehaviour(const CrcModel& a, const CrcModel& b, bool bitEntry) {
  if (a.width != b.width || a.poly != b.poly || a.init != b.init) return false;
  if (!bitEntry) return a.refin == b.refin && a.refout == b.refout && a.xorout == b.xorout;
  // Bits go out least significant first after refout, so the wire carries
  // the register's bits in the same order either way; only the xorout as
  // seen on the wire counts.
  auto wireXorout = [](const CrcModel& m) {
    return m.refout ? Reflect(m.xorout, m.width) : m.xorout;
  };
  return wireXorout(a) == wireXorout(b);
}

CrcValue ReadSent(const CrcModel& model, std::span<const std::uint8_t> sent, bool bitEntry) {
  CrcValue value = 0;
  const int step = bitEntry ? 1 : 8;
  for (std::size_t i = 0; i < sent.size(); ++i) {
    // The unit at position i holds bits from this shift up.
    const std::size_t from = model.refout ? i : sent.size() - 1 - i;
    value |= CrcValue{sent[i]} << (static_cast<int>(from) * step);
  }
  return value;
}

FrameMatcher::FrameMatcher(std::vector<Candidate> candidates, bool bitEntry)
    : candidates_(std::move(candidates)), bitEntry_(bitEntry) {
  std::vector<const CrcModel*> distinct;
  std::vector<std::size_t> algorithmOf;  // candidate -> its algorithm slot, for those that are
  for (const Candidate& candidate : candidates_) {
    if (candidate.algorithm) {  // computed apart, by its own definition
      algorithmOf.push_back(algorithms_.size());
      algorithms_.emplace_back(*candidate.algorithm);
      engineOf_.push_back(0);
      continue;
    }
    algorithmOf.push_back(0);
    std::size_t index = 0;
    while (index < distinct.size() && !SameBehaviour(*distinct[index], candidate.model, bitEntry)) {
      ++index;
    }
    if (index == distinct.size()) {
      distinct.push_back(&candidate.model);
      engines_.emplace_back(candidate.model);
      starts_.push_back(engines_.back().Start());
    }
    engineOf_.push_back(index);
  }
  // The algorithms' behaviours follow the engines'.
  for (std::size_t c = 0; c < candidates_.size(); ++c) {
    if (candidates_[c].algorithm) engineOf_[c] = engines_.size() + algorithmOf[c];
  }
  engineMatch_.resize(Behaviours());
  afterZeros_.resize(engines_.size());
  for (std::size_t e = 0; e < engines_.size(); ++e)
    units_.push_back(CrcUnits(engines_[e].Model(), bitEntry));
  for (std::size_t b = 0; b < Behaviours(); ++b) allEngines_.push_back(b);
  for (std::size_t e = 0; e < engines_.size(); ++e) {
    const CrcModel& m = engines_[e].Model();
    std::size_t g = 0;
    while (g < groupFeeder_.size()) {
      const CrcModel& feeder = engines_[groupFeeder_[g]].Model();
      if (feeder.width == m.width && feeder.poly == m.poly && feeder.refin == m.refin) break;
      ++g;
    }
    if (g == groupFeeder_.size()) {
      groupFeeder_.push_back(e);
      groupZero_.push_back(engines_[e].Load(0));
    }
    groupOf_.push_back(g);
  }
  groupReg_.resize(groupFeeder_.size());
  groupFed_.resize(groupFeeder_.size(), 0);
}

CrcValue FrameMatcher::StartAfterZeros(std::size_t engine, std::size_t units) const {
  AfterZeros& slot = afterZeros_[engine][units % kZeroSlots];
  if (slot.units != units) {
    if (zeros_.size() < units) zeros_.resize(units, 0);
    const std::span<const std::uint8_t> zeros(zeros_.data(), units);
    const CrcEngine& e = engines_[engine];
    slot.reg = bitEntry_ ? e.UpdateBits(starts_[engine], zeros) : e.Update(starts_[engine], zeros);
    slot.units = units;
  }
  return slot.reg;
}

void FrameMatcher::Match(std::span<const std::uint8_t> frame,
                         std::vector<FrameMatch>& matches) const {
  MatchBehaviours(frame, allEngines_, engineMatch_);
  matches.resize(candidates_.size());
  for (std::size_t c = 0; c < candidates_.size(); ++c) matches[c] = engineMatch_[engineOf_[c]];
}

// Each listed engine's group is fed the data once, on its first listed
// engine; the engine then adds its start's part for this length.
void FrameMatcher::MatchBehaviours(std::span<const std::uint8_t> frame,
                                   std::span<const std::size_t> listed,
                                   std::vector<FrameMatch>& byBehaviour) const {
  if (listed.size() == 1) {  // the common case, kept short
    byBehaviour[listed[0]] = MatchOne(frame, listed[0]);
    return;
  }
  ++calls_;
  // Engines listed alone are fed from their own start; an algorithm is not
  // an engine to share the data with.
  std::size_t listedEngines = 0;
  for (const std::size_t e : listed) listedEngines += e < engines_.size();
  for (const std::size_t e : listed) {
    // An algorithm, or one engine alone (a capture identified early on):
    // no group to share the data with.
    if (e >= engines_.size() || listedEngines == 1) {
      byBehaviour[e] = MatchOne(frame, e);
      continue;
    }
    const std::size_t units = units_[e];
    byBehaviour[e] = FrameMatch::None;
    if (units == 0 || frame.size() < units) continue;
    const std::span<const std::uint8_t> data = frame.first(frame.size() - units);
    const std::size_t g = groupOf_[e];
    if (groupFed_[g] != calls_) {
      const CrcEngine& feeder = engines_[groupFeeder_[g]];
      groupReg_[g] =
          bitEntry_ ? feeder.UpdateBits(groupZero_[g], data) : feeder.Update(groupZero_[g], data);
      groupFed_[g] = calls_;
    }
    const CrcValue reg = groupReg_[g] ^ StartAfterZeros(e, data.size());
    byBehaviour[e] = Judge(e, engines_[e].Finish(reg), frame.last(units));
  }
}

// The CRC sent against the one computed: as sent, or with its bytes the
// other way round.
FrameMatch FrameMatcher::Judge(std::size_t engine, CrcValue crc,
                               std::span<const std::uint8_t> sentUnits) const {
  const CrcValue sent = ReadSent(engines_[engine].Model(), sentUnits, bitEntry_);
  if (sent == crc) return FrameMatch::Exact;
  const std::size_t units = sentUnits.size();
  if (!bitEntry_ && units >= 2 && SwapBytes(sent, units) == crc) return FrameMatch::Swapped;
  return FrameMatch::None;
}

// An algorithm by its own definition; an engine fed from its own start.
FrameMatch FrameMatcher::MatchOne(std::span<const std::uint8_t> frame, std::size_t e) const {
  if (e >= engines_.size()) {
    const std::optional<FrameCheck> check = CheckFrame(algorithms_[e - engines_.size()], frame);
    return check ? check->match : FrameMatch::None;
  }
  const std::size_t units = units_[e];
  if (units == 0 || frame.size() < units) return FrameMatch::None;
  const CrcEngine& engine = engines_[e];
  const std::span<const std::uint8_t> data = frame.first(frame.size() - units);
  const CrcValue reg =
      bitEntry_ ? engine.UpdateBits(starts_[e], data) : engine.Update(starts_[e], data);
  return Judge(e, engine.Finish(reg), frame.last(units));
}

Identification::Identification(const FrameMatcher& matcher)
    : matcher_(matcher),
      matches_(matcher.Candidates().size(), FrameMatch::None),
      fit_(matcher.Behaviours(), FrameMatch::None),
      scratch_(matcher.Behaviours(), FrameMatch::None),
      candidatesOf_(matcher.Behaviours()) {
  for (std::size_t b = 0; b < matcher.Behaviours(); ++b) alive_.push_back(b);
  for (std::size_t c = 0; c < matches_.size(); ++c) {
    candidatesOf_[matcher.BehaviourOf(c)].push_back(c);
  }
}

// A behaviour stays alive while it fits every frame in the byte order of
// the first; the first frame that it does not fit so rules it out.
void Identification::Add(std::span<const std::uint8_t> frame) {
  const bool first = frames_++ == 0;
  if (alive_.empty()) return;
  if (alive_.size() == 1 && !first) {
    // One behaviour left, the common case: kept while it fits as before.
    const std::size_t b = alive_.front();
    if (matcher_.MatchOne(frame, b) == fit_[b]) return;
    fit_[b] = FrameMatch::None;
    for (const std::size_t c : candidatesOf_[b]) matches_[c] = FrameMatch::None;
    alive_.clear();
    return;
  }
  matcher_.MatchBehaviours(frame, alive_, scratch_);
  std::size_t kept = 0;
  for (const std::size_t b : alive_) {
    const FrameMatch match = scratch_[b];
    if (first || match != fit_[b]) {
      fit_[b] = first ? match : FrameMatch::None;
      for (const std::size_t c : candidatesOf_[b]) matches_[c] = fit_[b];
    }
    if (fit_[b] != FrameMatch::None) alive_[kept++] = b;
  }
  alive_.resize(kept);
}

std::size_t Identification::DistinctExact() const {
  const std::vector<Candidate>& candidates = matcher_.Candidates();
  std::size_t distinct = 0;
  for (std::size_t c = 0; c < candidates.size(); ++c) {
    if (matches_[c] != FrameMatch::Exact) continue;
    bool seen = false;
    for (std::size_t earlier = 0; earlier < c && !seen; ++earlier) {
      seen = matches_[earlier] == FrameMatch::Exact &&
             SameCandidate(candidates[earlier], candidates[c], matcher_.BitEntry());
    }
    if (!seen) ++distinct;
  }
  return distinct;
}

}  // namespace vantrel
