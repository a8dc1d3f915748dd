/*
 * Turns the --trace options into a TraceSource and runs the selected frames of that capture
 * through a callback. ReadTraceSource only looks at the options; the file is opened later, in
 * ForEachTraceFrame. There a TraceSelection picks the frames, and its damage is reported after the
 * last one.
 */
#include "trace_frames.h"

#include <algorithm>
#include <charconv>

#include "engine/frames/trace_select.h"
#include "json_text.h"
#include "trace_input.h"
#include "units_text.h"

namespace vantrel::cli {

// A nullopt has two meanings, told apart by error: untouched when no --trace was given, filled
// when the options are refused. Error is not cleared here, so it should come in empty.
std::optional<TraceSource> ReadTraceSource(const GivenOptions& given, std::string& error) {
  const std::optional<std::string> path = given.Value("--trace");
  const std::optional<std::string> direction = given.Value("--direction");
  const std::optional<std::string> length = given.Value("--length");
  if (!path) {
    if (direction || length)
      error = std::string(direction ? "--direction" : "--length") + " needs --trace";
    return std::nullopt;
  }
  if (!given.operands.empty()) {
    error = "frames come from --trace or from the command line, not both";
    return std::nullopt;
  }
  if (given.Has("--file") || given.Has("--text")) {
    error = "frames come from --trace or from --file and --text, not both";
    return std::nullopt;
  }
  TraceSource source;
  source.path = *path;
  if (direction) {
    if (*direction == "reader") {
      source.direction = TraceDirection::Reader;
    } else if (*direction == "tag") {
      source.direction = TraceDirection::Tag;
    } else {
      error = "direction " + JsonQuote(*direction) + " is not reader or tag";
      return std::nullopt;
    }
  }
  if (length) {
    std::size_t n = 0;
    const auto [end, ec] = std::from_chars(length->data(), length->data() + length->size(), n);
    // The whole text must be a number: "12x" stops at the x, short of the end, and is refused, as
    // are "0" and a value too large for size_t.
    if (ec != std::errc{} || end != length->data() + length->size() || n == 0) {
      error = "length " + JsonQuote(*length) + " is not a number of units from 1";
      return std::nullopt;
    }
    source.length = n;
  }
  return source;
}

bool ForEachTraceFrame(const TraceSource& source, bool bits, ByteSource& in, std::ostream& err,
                       std::string_view command, int& damaged,
                       const std::function<void(const FrameSource&)>& take, std::size_t limit,
                       bool* more) {
  std::string error;
  std::optional<CaptureFile> capture = OpenCapture(source.path, in, error);
  if (!capture) {
    err << "vantrel-crc: " << command << ": " << error << '\n';
    return false;
  }
  TraceSelect select;
  select.direction = source.direction;
  select.length = source.length;
  select.bits = bits;
  TraceSelection selection(*capture->input, select);
  std::vector<std::uint8_t> units;
  TraceFrame frame;
  std::string text;
  std::size_t taken = 0;
  while (selection.Next(units, frame)) {
    // The limit is tested after a further frame was found: with limit 2, a third match sets more
    // and is not handed on, while exactly two leave more as the caller set it.
    if (taken == limit) {
      if (more) *more = true;
      break;
    }
    ++taken;
    text.clear();
    AppendUnitsText(text, units.data(), units.size(), bits);
    // In byte entry the text is plain digit pairs whose bytes are known.
    take(
        FrameSource{text, static_cast<long>(selection.Read()), 0, false, !bits,
                    bits ? std::span<const std::uint8_t>() : std::span<const std::uint8_t>(units)});
  }
  for (const std::string& damage : selection.Damage()) {
    err << "vantrel-crc: " << command << ": " << capture->name << ": " << damage << '\n';
  }
  // The count can exceed the messages kept: 12 damaged with 10 messages adds "2 more damaged
  // records".
  if (selection.Damaged() > selection.Damage().size()) {
    err << "vantrel-crc: " << command << ": " << capture->name << ": "
        << selection.Damaged() - selection.Damage().size() << " more damaged records\n";
  }
  // Capped at 2^30 so that the 64-bit count fits an int.
  damaged += static_cast<int>(std::min<std::uint64_t>(selection.Damaged(), 1u << 30));
  return true;
}

}  // namespace vantrel::cli
