// Frames that check, identify and search take from a capture: --trace FILE
// with, optionally, --direction reader|tag and --length N, read by the
// trace readers and handed on as the frames' text.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "engine/frames/trace_frame.h"
#include "frame_report.h"
#include "option_reader.h"

namespace vantrel::cli {

struct TraceSource {
  std::string path;  // "-": standard input
  std::optional<TraceDirection> direction;
  std::optional<std::size_t> length;  // in units: bytes, or bits with --bits
};

// --trace, --direction and --length as given: nullopt without --trace; an
// error for --direction or --length without it, a direction that is not
// reader or tag, a length that is no number, or frames, --file or --text
// beside it.
std::optional<TraceSource> ReadTraceSource(const GivenOptions& given, std::string& error);

// Calls take for each frame of the capture that the source selects, its
// text the frame's hex digits (or bits), line its number in the capture;
// at most `limit` frames, `more` set when the capture holds further ones.
// Each damaged record or row is written to err and counted in `damaged`,
// as a refused frame is. False, with the message on err, when the file
// cannot be opened.
bool ForEachTraceFrame(const TraceSource& source, bool bits, ByteSource& in, std::ostream& err,
                       std::string_view command, int& damaged,
                       const std::function<void(const FrameSource&)>& take,
                       std::size_t limit = static_cast<std::size_t>(-1), bool* more = nullptr);

// The frames of a frame command: from its --trace capture when it has one
// (damage counted in `refused`), else its arguments or standard input (see
// ForEachFrame).
template <typename Take>
bool ForEachCommandFrame(const std::optional<TraceSource>& trace,
                         const std::vector<std::string>& frames, bool bits, ByteSource& in,
                         OutputBuffer& out, std::ostream& err, std::string_view command,
                         int& refused, Take&& take) {
  if (trace) return ForEachTraceFrame(*trace, bits, in, err, command, refused, take);
  return ForEachFrame(frames, in, out, err, take);
}

}  // namespace vantrel::cli
