// A whole capture checked frame by frame, in one pass: the first frames of
// each direction are held until it is known what they carry (the protocol
// named, or the one that fits best), then every frame gets its verdict in
// order and is counted in the summary. Memory stays bounded: at most
// kHeldFrames frames (or kHeldBytes bytes) are held.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame_verdict.h"
#include "trace_fit.h"
#include "trace_protocols.h"

namespace vantrel {

inline constexpr std::size_t kHeldFrames = 4 * kFitFrames;
inline constexpr std::size_t kHeldBytes = 16u << 20;

// What a capture is checked against: a protocol, a CRC, or (neither) the
// best fit per direction.
struct TraceScheme {
  const TraceProtocol* protocol = nullptr;
  std::optional<CrcModel> model;
  std::string modelName;   // what the verdicts call the CRC; the model's name when empty
  bool bitFrames = false;  // frames are bit strings (plain lines of bits)
};

struct DirectionCounts {
  std::uint64_t frames = 0;
  std::uint64_t crcOk = 0;
  std::uint64_t crcWrong = 0;
  std::uint64_t bccOk = 0;
  std::uint64_t bccWrong = 0;
  std::uint64_t none = 0;
  std::uint64_t encrypted = 0;
  std::uint64_t unknown = 0;
  std::uint64_t parityErrors = 0;  // bytes whose parity bit is wrong
  std::uint64_t wrongFrames = 0;   // frames with a wrong check or parity bit
};

struct TraceSummary {
  std::uint64_t frames = 0;
  std::uint64_t damaged = 0;                    // damaged records and rows
  std::array<DirectionCounts, 2> directions{};  // reader, tag

  // Both directions added up.
  DirectionCounts Total() const;
  // A check or a parity bit is wrong, or a record is damaged.
  bool Wrong() const;
};

class TraceChecker {
 public:
  // Called for every frame, in order, with its number from 1.
  using Sink = std::function<void(std::uint64_t index, const TraceFrame&, const FrameVerdict&)>;

  TraceChecker(TraceScheme scheme, Sink sink);
  ~TraceChecker();

  // The next frame of the capture; its content may be taken. Once it is
  // decided what frames carry, each goes straight to its verdict.
  void Add(TraceFrame& frame) {
    if (decided_) {
      Give(frame);
    } else {
      Hold(frame);
    }
  }
  // A damaged record or row: counted in the summary.
  void AddDamage() { ++summary_.damaged; }
  // The end of the capture: held frames get their verdicts.
  void Finish();

  // What each direction was checked against, and how many frames it
  // explained; known once the held frames are out (after Finish at last).
  const TraceFit& Fit(TraceDirection direction) const;
  bool Decided() const { return decided_; }
  const TraceSummary& Summary() const { return summary_; }

 private:
  void Decide();
  // A frame held until it is decided, which the frames held may decide.
  void Hold(TraceFrame& frame);
  void Give(const TraceFrame& frame);

  TraceScheme scheme_;
  Sink sink_;
  bool decided_ = false;
  std::vector<TraceFrame> held_;
  std::size_t heldBytes_ = 0;
  std::array<std::size_t, 2> heldSide_{};
  std::array<TraceFit, 2> fits_{};
  std::vector<std::unique_ptr<FrameJudge>> judges_;
  // The one judge, when it is a protocol's: called directly, not through
  // the table of judges.
  ProtocolJudge* onlyProtocol_ = nullptr;
  std::array<std::size_t, 2> judgeOf_{};  // direction -> judge, or judges_.size() for none
  std::vector<FrameVerdict> verdicts_;    // one per judge
  FrameVerdict unknown_;
  std::uint64_t index_ = 0;
  TraceSummary summary_;
};

}  // namespace vantrel
