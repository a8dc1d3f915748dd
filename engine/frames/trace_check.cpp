/*
 * Judges the frames of a capture and counts the results per direction. Frames go to Hold until
 * Decide picks the fits and builds the judges; Decide then passes the held frames through Give in
 * order, and later frames go there directly. Finish must follow the last frame, or a short capture
 * would never be decided. judgeOf_ links a direction to its judge, and verdicts_ has one slot for
 * each judge, at the same index.
 */
#include "trace_check.h"

namespace vantrel {
namespace {

std::size_t Side(TraceDirection direction) { return direction == TraceDirection::Reader ? 0 : 1; }

// A frame adds at most one to wrongFrames however much is wrong: a wrong CRC with two parity
// errors adds 1 to crcWrong, 2 to parityErrors and 1 to wrongFrames. Parity errors count for every
// kind of verdict.
void Count(const FrameVerdict& verdict, DirectionCounts& counts) {
  ++counts.frames;
  bool wrong = false;  // a check is wrong (only checked frames have any)
  switch (verdict.kind) {
    case VerdictKind::None:
      ++counts.none;
      break;
    case VerdictKind::Encrypted:
      ++counts.encrypted;
      break;
    case VerdictKind::Unknown:
      ++counts.unknown;
      break;
    case VerdictKind::Checked:
      for (const CheckResult& check : verdict.checks) {
        if (check.kind == CheckKind::Crc) {
          ++(check.ok ? counts.crcOk : counts.crcWrong);
        } else {
          ++(check.ok ? counts.bccOk : counts.bccWrong);
        }
        wrong = wrong || !check.ok;
      }
      break;
  }
  counts.parityErrors += verdict.parityErrors.size();
  if (wrong || !verdict.parityErrors.empty()) ++counts.wrongFrames;
}

}  // namespace

// Adds field by field, so a new counter in DirectionCounts must be added here as well.
DirectionCounts TraceSummary::Total() const {
  DirectionCounts total;
  for (const DirectionCounts& d : directions) {
    total.frames += d.frames;
    total.crcOk += d.crcOk;
    total.crcWrong += d.crcWrong;
    total.bccOk += d.bccOk;
    total.bccWrong += d.bccWrong;
    total.none += d.none;
    total.encrypted += d.encrypted;
    total.unknown += d.unknown;
    total.parityErrors += d.parityErrors;
    total.wrongFrames += d.wrongFrames;
  }
  return total;
}

bool TraceSummary::Wrong() const { return damaged > 0 || Total().wrongFrames > 0; }

TraceChecker::TraceChecker(TraceScheme scheme, Sink sink)
    : scheme_(std::move(scheme)), sink_(std::move(sink)) {}

TraceChecker::~TraceChecker() = default;

void TraceChecker::Hold(TraceFrame& frame) {
  heldBytes_ += frame.bytes.size() + frame.parity.size();
  ++heldSide_[Side(frame.direction)];
  held_.push_back(std::move(frame));
  frame = TraceFrame{};
  // Enough frames from both sides decide early; the limits on frames and bytes cover a capture
  // where one side stays silent.
  const bool bothSeen = heldSide_[0] >= kFitFrames && heldSide_[1] >= kFitFrames;
  if (bothSeen || held_.size() >= kHeldFrames || heldBytes_ >= kHeldBytes) Decide();
}

// Decides even when no frame was held, so Fit has its result after an empty capture too.
void TraceChecker::Finish() {
  if (!decided_) Decide();
}

const TraceFit& TraceChecker::Fit(TraceDirection direction) const { return fits_[Side(direction)]; }

void TraceChecker::Decide() {
  decided_ = true;
  // Larger than any judge index, so Give finds no judge for a side left at this value.
  const std::size_t none = static_cast<std::size_t>(-1);
  judgeOf_ = {none, none};
  if (scheme_.protocol != nullptr) {
    fits_ = MeasureProtocol(*scheme_.protocol, held_);
    judges_.push_back(std::make_unique<ProtocolJudge>(*scheme_.protocol));
    judgeOf_ = {0, 0};
  } else if (scheme_.model) {
    fits_ = MeasureModel(*scheme_.model, scheme_.modelName, held_, scheme_.bitFrames);
    judges_.push_back(
        std::make_unique<ModelJudge>(*scheme_.model, fits_[0].name, scheme_.bitFrames, true));
    judgeOf_ = {0, 0};
  } else {
    fits_ = ChooseFits(held_, scheme_.bitFrames);
    // Side 0 goes first because side 1 may take over its judge.
    for (std::size_t side = 0; side < 2; ++side) {
      const TraceFit& fit = fits_[side];
      if (!fit.found) continue;
      // The other direction's protocol, when it is the same, shares its judge.
      if (side == 1 && fit.protocol != nullptr && fits_[0].found &&
          fits_[0].protocol == fit.protocol) {
        judgeOf_[1] = judgeOf_[0];
        continue;
      }
      judgeOf_[side] = judges_.size();
      if (fit.protocol != nullptr) {
        judges_.push_back(std::make_unique<ProtocolJudge>(*fit.protocol));
      } else {
        judges_.push_back(
            std::make_unique<ModelJudge>(fit.candidate->model, fit.name, scheme_.bitFrames, false));
      }
    }
  }
  verdicts_.resize(judges_.size());
  // Stays null when the single judge is a ModelJudge.
  if (judges_.size() == 1) onlyProtocol_ = dynamic_cast<ProtocolJudge*>(judges_[0].get());
  for (TraceFrame& frame : held_) Give(frame);
  held_.clear();
  held_.shrink_to_fit();
}

void TraceChecker::Give(const TraceFrame& frame) {
  if (onlyProtocol_ != nullptr) {
    onlyProtocol_->Judge(frame, verdicts_[0]);
  } else {
    // Each judge gets the frames of both directions, though only the verdict of this direction's
    // judge is used below.
    for (std::size_t j = 0; j < judges_.size(); ++j) judges_[j]->Judge(frame, verdicts_[j]);
  }
  const std::size_t side = Side(frame.direction);
  FrameVerdict* verdict = &unknown_;
  if (judgeOf_[side] < judges_.size()) {
    verdict = &verdicts_[judgeOf_[side]];
  } else {
    unknown_.Clear();
    // Parity errors marked in the capture are counted even where no judge exists.
    unknown_.parityErrors.assign(frame.markedParity.begin(), frame.markedParity.end());
  }
  if (verdict->kind == VerdictKind::Unknown && fits_[side].found) {
    verdict->elsewhere = fits_[side].crcName;
  }
  ++summary_.frames;
  Count(*verdict, summary_.directions[side]);
  // The verdict's slot is reused for later frames, so a sink that keeps it must copy it.
  sink_(++index_, frame, *verdict);
}

}  // namespace vantrel
