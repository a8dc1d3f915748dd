// vantrel-crc identify: the settings and models that fit every frame of a
// capture, and whether the capture tells them apart.
#include "command_arguments.h"
#include "command_runs.h"
#include "engine/frames/frame_match.h"
#include "frame_report.h"
#include "odds_text.h"

namespace vantrel::cli {

namespace {

int Identify(const CommandOptions& options, ByteSource& in, std::ostream& out, std::ostream& err) {
  const bool bits = options.bitEntry;
  const FrameMatcher matcher(FrameCandidates(bits, options.settingsOnly, true), bits);
  Identification id(matcher);
  OutputBuffer buffer(out);
  int refused = 0;
  FrameRead frame;
  const bool read = ForEachCommandFrame(
      options.trace, options.frames, bits, in, buffer, err, "identify", refused,
      [&](const FrameSource& source) {
        // A plain line's bytes were read with its end: taken where they are.
        if (source.plain && !bits) return id.Add(source.bytes);
        if (!ReadOrRefuse(source, bits, frame, options.json, "frame", buffer, err)) {
          ++refused;
          return;
        }
        id.Add(frame.units);
      });
  // Frames that could not all be read give no verdict.
  if (!read) return 1;

  std::vector<SettingMatch> found;
  if (id.Frames() > 0) found = OrderedMatches(matcher, id.Matches());
  const bool ambiguous = id.Ambiguous();
  // The odds that the first fit is chance, among every candidate tried.
  std::optional<ChanceOdds> odds;
  if (!found.empty()) {
    odds =
        FixedModelOdds(found.front().setting.Width(), CandidateWidths(matcher), bits, id.Frames());
  }
  std::string text;
  if (options.json) {
    Json answer = Json::object();
    answer["frames"] = id.Frames();
    answer["matches"] = MatchesJson(found, {}, true);
    answer["ambiguous"] = ambiguous;
    answer["odds"] = odds ? OddsJson(*odds) : Json(nullptr);
    AppendJsonText(text, answer);
    text += '\n';
  } else {
    text += "Frames: " + std::to_string(id.Frames()) + "\n";
    if (id.Frames() > 0) AppendMatchLines(text, found, {}, true);
    if (id.Frames() == 0) {
      text += "No frame to identify.\n";
    } else if (ambiguous) {
      text += "Ambiguous: " + std::to_string(id.DistinctExact()) +
              " different settings fit every frame; frames of other lengths may tell them "
              "apart.\n";
    } else if (!found.empty()) {
      text += found.front().swapped ? "Identified, with the CRC's bytes the other way round.\n"
                                    : "Identified: one setting fits every frame.\n";
    } else {
      text += "Nothing fits every frame.\n";
    }
    if (odds) text += OddsSentence(*odds);
  }
  buffer.Append(text);
  return refused > 0 || found.empty() ? 1 : 0;
}

}  // namespace

int RunIdentify(const CommandLine& line) {
  const ParsedCommand parsed = ReadCommandOptions(Command::Identify, line.given);
  if (!parsed.error.empty()) return UsageError(line, parsed.error);
  return Identify(parsed.options, line.in, line.out, line.err);
}

}  // namespace vantrel::cli
