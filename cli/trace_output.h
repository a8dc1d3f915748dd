// What vantrel-crc trace writes: one line per frame (human or JSON) and
// the summary at the end.
#pragma once

#include <string>
#include <vector>

#include "engine/frames/trace_check.h"

namespace vantrel::cli {

// How a frame's data is shown: hex bytes ("26(7)" for a short frame), or
// its bits for a capture of bit frames.
struct FrameShow {
  bool bits = false;
};

// "     5  reader       19072  93708804A81D39BB3B  bcc ok; crc ok MODEL",
// and "; parity wrong at byte 1" when parity bits are wrong.
void AppendFrameLine(std::string& out, std::uint64_t index, const TraceFrame& frame,
                     const FrameVerdict& verdict, const FrameShow& show);

// {"index": 5, "direction": "reader", "timestamp": 19072, "data": "9370...",
//  "checks": [{"kind": "crc", "model": "...", "ok": true, "want": "BB3B"}],
//  "verdict": "...", "parity_errors": []}; "bits" too for a frame that is
// not whole bytes.
void AppendFrameJson(std::string& out, std::uint64_t index, const TraceFrame& frame,
                     const FrameVerdict& verdict, const FrameShow& show);

// What the summary says besides the counts.
struct TraceReport {
  const TraceSummary* summary = nullptr;
  const TraceFit* fits[2] = {nullptr, nullptr};  // reader, tag
  bool named = false;                            // the protocol was given, not found
  std::vector<std::string> formats;              // each capture's format
};

// The counts per verdict and per direction, what each direction was
// checked against and how many frames it explains.
std::string SummaryText(const TraceReport& report);

// {"summary": {...}}.
std::string SummaryJson(const TraceReport& report);

}  // namespace vantrel::cli
