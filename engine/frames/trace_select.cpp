#include "trace_select.h"

#include "frame_verdict.h"

namespace vantrel {

// Damage texts kept; beyond them damage is only counted.
constexpr std::size_t kKeptDamage = 100;

TraceSelection::TraceSelection(ByteInput& input, const TraceSelect& select)
    : select_(select),
      opened_(OpenTrace(input, select.format, select.bits)),
      format_(opened_.format) {}

bool TraceSelection::Next(std::vector<std::uint8_t>& units, TraceFrame& frame) {
  for (;;) {
    const TraceStep step = opened_.reader->Next(frame, scratch_);
    if (step == TraceStep::End) return false;
    if (step == TraceStep::Damaged) {
      ++damaged_;
      if (damage_.size() < kKeptDamage) damage_.push_back(scratch_);
      continue;
    }
    ++read_;
    if (select_.direction && frame.direction != *select_.direction) continue;
    if (frame.bytes.empty() || (!select_.bits && frame.lastBits != 0)) {
      ++skipped_;
      continue;
    }
    // A binary trace of bit frames keeps the last byte's bit count in the
    // first parity byte.
    FrameUnits(frame, select_.bits, format_ == TraceFormat::Proxmark3, units);
    if (select_.length && units.size() != *select_.length) continue;
    return true;
  }
}

}  // namespace vantrel
