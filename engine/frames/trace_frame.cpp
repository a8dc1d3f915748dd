/*
 * Names a frame's sender, empties a frame for reuse and works out its length in bits.
 */
#include "trace_frame.h"

namespace vantrel {

std::string_view DirectionName(TraceDirection direction) {
  return direction == TraceDirection::Reader ? "reader" : "tag";
}

// The direction keeps its old value.
void TraceFrame::Clear() {
  timestamp.reset();
  bytes.clear();
  lastBits = 0;
  parity.clear();
  storedParity = false;
  markedParity.clear();
}

std::size_t FrameBitCount(const TraceFrame& frame, bool countInParity) {
  if (frame.bytes.empty()) return 0;
  std::size_t last = frame.lastBits;
  if (last == 0 && countInParity && frame.storedParity && !frame.parity.empty() &&
      frame.parity[0] >= 1 && frame.parity[0] <= 7) {
    last = frame.parity[0];
  }
  if (last == 0) last = 8;
  // Three bytes with 4 bits of the last make 2 * 8 + 4 = 20.
  return (frame.bytes.size() - 1) * 8 + last;
}

}  // namespace vantrel
