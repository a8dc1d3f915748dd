// What vantrel-crc trace writes: one line per frame (human or JSON) and
// the summary at the end.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/frames/trace_check.h"
#include "output_buffer.h"

namespace vantrel::cli {

// How a frame's data is shown: hex bytes ("26(7)" for a short frame), or
// its bits for a capture of bit frames.
struct FrameShow {
  bool bits = false;
};

// Writes each frame as a line ("     5  reader       19072  93708804A81D39BB3B
// bcc ok; crc ok MODEL", and "; parity wrong at byte 1" when parity bits are
// wrong) or as a JSON record ({"index": 5, "direction": "reader",
// "timestamp": 19072, "data": "9370...", "checks": [{"kind": "crc", "model":
// "...", "ok": true, "want": "BB3B"}], "verdict": "...", "parity_errors":
// []}; "bits" too for a frame that is not whole bytes), straight into the
// output buffer; the record's constant pieces come from the JSON writer,
// made once.
class FrameWriter {
 public:
  FrameWriter(FrameShow show, bool json);

  void Write(OutputBuffer& out, std::uint64_t index, const TraceFrame& frame,
             const FrameVerdict& verdict);
  // The same appended to a string.
  void Append(std::string& out, std::uint64_t index, const TraceFrame& frame,
              const FrameVerdict& verdict);

 private:
  // Bytes the frame's text takes at most.
  std::size_t Bound(const TraceFrame& frame, const FrameVerdict& verdict);
  // A model's name as it stands between the quotes of a JSON string, kept
  // for the next frames.
  std::string_view ModelJson(std::string_view model);
  // The frame's number right-aligned in six characters (p has room for 16).
  char* WriteIndex(char* p, std::uint64_t index);
  char* WriteFrame(char* p, std::uint64_t index, const TraceFrame& frame,
                   const FrameVerdict& verdict);
  // The verdict's text on a line.
  char* WriteLineVerdict(char* p, const FrameVerdict& verdict, TraceDirection direction);
  char* WriteLine(char* p, std::uint64_t index, const TraceFrame& frame,
                  const FrameVerdict& verdict);
  char* WriteJson(char* p, std::uint64_t index, const TraceFrame& frame,
                  const FrameVerdict& verdict);

  FrameShow show_;
  bool json_;
  std::vector<std::string> record_;      // the record's pieces without "bits"
  std::vector<std::string> bitsRecord_;  // and with it
  std::vector<std::string> crcCheck_;
  std::vector<std::string> bccCheck_;
  std::size_t recordSize_;  // the pieces' sizes, the record's with "bits"
  std::size_t crcCheckSize_;
  std::size_t bccCheckSize_;
  std::vector<std::pair<std::string_view, std::string>> models_;
  // "crc ok MODEL" for the model of the last such verdict.
  std::string_view okModel_;
  ShortText okText_;
  // The last number written, its digits ending at character 20 (16 more
  // behind them, for a copy of constant size).
  std::array<char, 36> indexText_{};
  std::uint64_t lastIndex_ = 0;
  std::size_t indexDigits_ = 0;
};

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
