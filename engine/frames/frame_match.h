// Which of many settings a frame's trailing CRC fits: the window's settings
// and the catalogue's models tried together, each distinct model computed
// once per frame; and the settings that fit every frame of a capture.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "checksum.h"
#include "engine/crc/crc_engine.h"
#include "frame_crc.h"
#include "window_models.h"

namespace vantrel {

// One setting tried on frames: a window setting (with the model it
// computes, named where the catalogue has it), a catalogue model, or an
// algorithm beside the CRCs (model then empty; byte entry only, its value
// sent most significant byte first).
struct Candidate {
  std::optional<WindowSetting> window;
  CrcModel model;
  const AlgorithmModel* algorithm = nullptr;

  std::string_view Name() const { return algorithm ? algorithm->name : model.name; }
  int Width() const { return algorithm ? algorithm->width : model.width; }
};

// The window's settings that have a CRC in this entry mode (24 in byte
// entry, the 12 forward ones in bit entry), then, unless settingsOnly, the
// catalogue models whose CRC a frame can carry (whole bytes in byte entry),
// and with algorithms the algorithms beside the CRCs (byte entry only).
std::vector<Candidate> FrameCandidates(bool bitEntry, bool settingsOnly, bool algorithms = false);

// True when the two candidates accept the same frames: the same algorithm,
// or CRC models that SameBehaviour takes as one.
bool SameCandidate(const Candidate& a, const Candidate& b, bool bitEntry);

// True when the two models accept the same frames in this entry mode. In
// bit entry refin plays no part, and refout only reverses a CRC that is
// then sent least significant bit first.
bool SameBehaviour(const CrcModel& a, const CrcModel& b, bool bitEntry);

// The CRC value that the last CrcUnits of a frame carry, read back from
// wire order.
CrcValue ReadSent(const CrcModel& model, std::span<const std::uint8_t> sent, bool bitEntry);

class FrameMatcher {
 public:
  FrameMatcher(std::vector<Candidate> candidates, bool bitEntry);

  const std::vector<Candidate>& Candidates() const { return candidates_; }
  bool BitEntry() const { return bitEntry_; }

  // The match of every candidate on the frame, in candidate order; None
  // where the frame is shorter than the candidate's CRC.
  void Match(std::span<const std::uint8_t> frame, std::vector<FrameMatch>& matches) const;

  // Candidates that accept the same frames share one behaviour, computed
  // once per frame: how many there are, and which one a candidate has.
  std::size_t Behaviours() const { return engines_.size() + algorithms_.size(); }
  std::size_t BehaviourOf(std::size_t candidate) const { return engineOf_[candidate]; }

  // The match of each listed behaviour on the frame, into byBehaviour[b]
  // (which holds Behaviours() entries); only those are computed, and the
  // other entries are left as they are.
  void MatchBehaviours(std::span<const std::uint8_t> frame, std::span<const std::size_t> listed,
                       std::vector<FrameMatch>& byBehaviour) const;

  // The match of one behaviour alone on the frame.
  FrameMatch MatchOne(std::span<const std::uint8_t> frame, std::size_t behaviour) const;

 private:
  // The register after init and n zero units, for the last lengths seen.
  struct AfterZeros {
    std::size_t units = static_cast<std::size_t>(-1);
    CrcValue reg = 0;
  };
  static constexpr std::size_t kZeroSlots = 128;

  CrcValue StartAfterZeros(std::size_t engine, std::size_t units) const;
  FrameMatch Judge(std::size_t engine, CrcValue crc, std::span<const std::uint8_t> sent) const;

  std::vector<Candidate> candidates_;
  bool bitEntry_;
  std::vector<CrcEngine> engines_;  // one per distinct behaviour
  std::vector<CrcValue> starts_;    // each engine's start register
  // candidate -> behaviour: an engine, or engines_.size() + i for the i-th
  // algorithm of algorithms_
  std::vector<std::size_t> engineOf_;
  std::vector<Checksum> algorithms_;             // the algorithms among the candidates
  std::vector<std::size_t> allEngines_;          // 0, 1, ... for Match
  std::vector<std::size_t> units_;               // each engine's CrcUnits
  mutable std::vector<FrameMatch> engineMatch_;  // scratch, per engine

  // Engines of the same width, poly and refin differ only in init (and in
  // what Finish does): the register is linear in init and data, so the data
  // is fed once per group from zero and each init's part added after.
  std::vector<std::size_t> groupOf_;      // engine -> group
  std::vector<std::size_t> groupFeeder_;  // group -> the engine that feeds the data
  std::vector<CrcValue> groupZero_;       // group -> the zero register
  mutable std::vector<CrcValue> groupReg_;
  mutable std::vector<std::uint64_t> groupFed_;  // group -> the call that fed it last
  mutable std::uint64_t calls_ = 0;
  mutable std::vector<std::array<AfterZeros, kZeroSlots>> afterZeros_;  // per engine
  mutable std::vector<std::uint8_t> zeros_;
};

// The settings that fit every frame of a capture so far. Only the
// behaviours still alive are computed on a new frame: a capture of one
// setting soon costs one CRC per frame, and none once nothing fits.
class Identification {
 public:
  explicit Identification(const FrameMatcher& matcher);

  // Takes one more frame into account.
  void Add(std::span<const std::uint8_t> frame);

  std::size_t Frames() const { return frames_; }
  // The behaviours (FrameMatcher::BehaviourOf) that fit every frame so far
  // in one byte order; all of them before the first frame.
  std::span<const std::size_t> Alive() const { return alive_; }
  // Per candidate: Exact when it fits every frame in wire order, Swapped
  // when it fits every frame only with the bytes reversed, else None.
  const std::vector<FrameMatch>& Matches() const { return matches_; }
  // Distinct behaviours among the Exact matches: a window setting and the
  // catalogue model it equals count as one.
  std::size_t DistinctExact() const;
  bool Ambiguous() const { return DistinctExact() > 1; }

 private:
  const FrameMatcher& matcher_;
  std::size_t frames_ = 0;
  std::vector<FrameMatch> matches_;                     // per candidate
  std::vector<std::size_t> alive_;                      // behaviours still fitting
  std::vector<FrameMatch> fit_;                         // per behaviour, over the frames so far
  std::vector<FrameMatch> scratch_;                     // per behaviour, on the frame in hand
  std::vector<std::vector<std::size_t>> candidatesOf_;  // behaviour -> candidates
};

}  // namespace vantrel
