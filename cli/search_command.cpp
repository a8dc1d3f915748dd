// vantrel-crc search: finds the CRC parameters of frames that carry their
// CRC, from the arguments or from standard input.
#include "command_runs.h"

#include <optional>

#include "code_output.h"
#include "engine/frames/frame_text.h"
#include "json_text.h"
#include "search_options.h"
#include "search_output.h"

namespace vantrel::cli {
namespace {

// The frames from the arguments, or one per line of standard input (blank
// lines skipped, blanks and tabs dropped); nullopt with a reason when the
// input cannot be read or holds too many or too long frames.
std::optional<std::vector<std::string>> FrameTexts(const SearchOptions& options, ByteSource& in,
                                                   std::string& why) {
  std::vector<std::string> texts;
  if (!options.frames.empty()) {
    for (const std::string& frame : options.frames) {
      std::string text = DropBlanks(frame);
      if (!IsCommentOnly(text)) texts.push_back(std::move(text));
    }
    return texts;
  }
  const std::size_t longest = kMaxSearchFrameBytes * (options.bits ? 8 : 2);
  FrameReader reader(in, longest);
  FrameLine line;
  while (reader.Next(line)) {
    if (texts.size() == kMaxSearchFrames) {
      why = "at most " + std::to_string(kMaxSearchFrames) + " frames can be searched at once";
      return std::nullopt;
    }
    if (line.cut) {
      why = "line " + std::to_string(line.number) + ": a frame of " + std::to_string(line.length) +
            " characters is longer than a search takes (" + std::to_string(longest) + ")";
      return std::nullopt;
    }
    if (!IsCommentOnly(line.text)) texts.emplace_back(line.text);
  }
  if (reader.ReadError()) {
    why = "cannot read the input: " + *reader.ReadError();
    return std::nullopt;
  }
  return texts;
}

}  // namespace

// Exit statuses: a fit found, nothing fits (or the frames cannot be
// read), a usage error, and too few frames to decide.
constexpr int kFound = 0;
constexpr int kNothing = 1;
constexpr int kOpen = 3;

int RunSearch(const CommandLine& line) {
  const ParsedSearch parsed = ReadSearchOptions(line.given);
  if (!parsed.error.empty()) return UsageError(line, parsed.error);
  const SearchOptions& options = parsed.options;
  ByteSource& in = line.in;
  std::ostream& out = line.out;
  std::ostream& err = line.err;

  ChecksumQuery query;
  if (options.width > 0) query.width = options.width;
  query.bits = options.bits;
  query.skip = options.skip;
  query.trailer = options.trailer;
  query.rangeAuto = options.rangeAuto;
  query.known = options.known;
  std::vector<std::string> texts;
  // A search that cannot run says why, in JSON too.
  auto refuse = [&](const std::string& why) {
    if (options.json) {
      WriteSearchErrorJson(out, why, texts);
      out.flush();
    }
    err << "vantrel-crc: search: " << why << '\n';
    return kNothing;
  };
  std::string unread;
  const std::optional<std::vector<std::string>> read = FrameTexts(options, in, unread);
  if (!read) return refuse(unread);
  FrameText frame;
  for (std::size_t i = 0; i < read->size() && i < kMaxSearchFrames; ++i) {
    ReadFrameText((*read)[i], options.bits, frame);
    if (frame.refused) {
      return refuse("frame " + std::to_string(i + 1) + ": " + frame.refusal.Describe());
    }
    query.frames.push_back(frame.units);
    texts.emplace_back(frame.digits);
  }
  if (read->size() > kMaxSearchFrames) query.frames.push_back({});
  if (const std::optional<std::string> problem = ChecksumSearchProblem(query)) {
    return refuse(*problem);
  }

  const ChecksumSearchReport report = SearchChecksums(query);
  if (options.code) {
    // The first CRC solution of the narrowest width that has one.
    const CrcSolution* first = nullptr;
    for (const WidthFits& w : report.widths) {
      for (const RangeFits& f : w.fits) {
        if (first == nullptr && !f.crc.open) first = FirstSolution(f.crc);
      }
    }
    if (first == nullptr) {
      err << "vantrel-crc: search: no single CRC"
          << (options.width > 0 ? " of width " + std::to_string(options.width) : std::string())
          << " fits the frames: no code written\n";
      return 1;
    }
    return WriteCodeFor(line, first->model, "--code");
  }
  if (options.json) {
    WriteChecksumJson(out, report,
                      {options.width, options.skip, options.trailer, options.rangeAuto}, texts);
  } else {
    WriteChecksumReport(out, report, options.rangeAuto, options.width == 0);
  }
  out.flush();
  if (!out) return 1;  // the run says the output could not be written
  if (report.Found()) return kFound;
  if (report.Open()) {
    err << "vantrel-crc: search: too few frames to decide\n";
    return kOpen;
  }
  if (options.width > 0) {
    err << "vantrel-crc: search: no CRC of width " << options.width << " fits the frames\n";
  } else {
    err << "vantrel-crc: search: no CRC of any width and no algorithm fits the frames\n";
  }
  return kNothing;
}

}  // namespace vantrel::cli
