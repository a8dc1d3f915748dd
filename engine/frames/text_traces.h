// The two text forms of a capture. The table the Proxmark3 client prints
// for a trace ("Start | End | Src | Data (! denotes parity error) | CRC |
// Annotation"): rows whose source is "Rdr" or "Tag", long frames continued
// on rows with empty Start, End and Src, other lines (headers, rules,
// banners) passed over. And plain lines: one frame a line, optionally led by
// a direction ("R:"/"T:", "Rdr"/"Tag", ">" reader to tag, "<" tag to
// reader); blank lines and lines starting with '#' passed over.
#pragma once

#include "byte_input.h"
#include "frame_text.h"
#include "line_input.h"
#include "trace_frame.h"

namespace vantrel {

class Pm3TableReader : public TraceReader {
 public:
  explicit Pm3TableReader(ByteInput& input) : lines_(input) {}
  TraceStep Next(TraceFrame& frame, std::string& damage) override;

 private:
  LineInput lines_;
  TraceFrame held_;  // the frame of the last row, until its continuations end
  bool holding_ = false;
  std::string pendingDamage_;
  bool readErrorGiven_ = false;
};

class PlainLinesReader : public TraceReader {
 public:
  // With bits, frames are strings of 0 and 1; a line without a direction is
  // the reader's. A frame is in any form the frame commands take ("93 20",
  // "0x93,0x20" ...), a short one ending in its bit count ("26(7)"), or as
  // the client's table writes it when it marks parity errors ("30! 04").
  PlainLinesReader(ByteInput& input, bool bits) : lines_(input), bits_(bits) {}
  TraceStep Next(TraceFrame& frame, std::string& damage) override;

 private:
  bool ReadLineFrame(std::string_view text, TraceFrame& frame, std::string& error);

  LineInput lines_;
  bool bits_;
  std::string digits_;
  FrameText read_;
  bool readErrorGiven_ = false;
};

// The table's columns of one line split at '|': whether it is a row (its
// source "Rdr", "Tag", or empty for a continuation), and its parts.
struct TableRow {
  std::string_view start, src, data;
};
bool SplitTableRow(std::string_view line, TableRow& row);

}  // namespace vantrel
