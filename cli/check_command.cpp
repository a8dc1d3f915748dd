// vantrel-crc check: whether each frame's trailing CRC is right for a
// setting, or which settings and models it fits.
#include <cstring>
#include <span>

#include "byte_entries.h"
#include "command_arguments.h"
#include "command_runs.h"
#include "engine/frames/frame_match.h"
#include "frame_report.h"
#include "json_text.h"
#include "odds_text.h"
#include "setting_text.h"

namespace vantrel::cli {
namespace {

// Why a frame cannot hold the model's CRC: "frame of 2 bytes is shorter
// than its 4-byte CRC".
std::string ShorterReason(std::size_t units, const FrameSetting& setting, bool bits) {
  // The leading space joins the unit to the number in "2 bytes"; unit + 1 skips it to give
  // "4-byte".
  const char* unit = bits ? " bit" : " byte";
  return "frame of " + std::to_string(units) + unit + (units == 1 ? "" : "s") +
         " is shorter than its " + std::to_string(setting.Units()) + "-" + (unit + 1) + " " +
         (setting.algorithm ? "check" : "CRC");
}

// Check against one setting: right, or what the CRC should be. The frame
// is echoed as given, split before its CRC.
int CheckWithSetting(const CommandOptions& options, ByteSource& in, OutputBuffer& buffer,
                     std::ostream& err) {
  // Both callers' paths lead here only with a setting present, so the dereference needs no check.
  // The checker and the JSON text of the setting are made once and used for every frame.
  const FrameSetting& setting = *options.setting;
  const SettingCheck checker(setting);
  const bool bits = options.bitEntry;
  const std::size_t crcUnits = setting.Units();
  // Units are counted in bits or bytes, but the echo is cut by characters: a bit is one character
  // and a byte two hex digits, so a 2-byte CRC takes the last 4 characters.
  const std::size_t crcChars = bits ? crcUnits : 2 * crcUnits;
  std::string matchJson = SettingJson(setting);
  // Drops the closing brace so that each frame can add its own "swapped" field and close the
  // object again.
  matchJson.pop_back();
  FrameRead frame;
  std::string text;
  int wrong = 0;
  const bool read = ForEachFrame(options.frames, in, buffer, err, [&](const FrameSource& source) {
    ReadFrame(source, bits, frame);
    // A frame shorter than its CRC must stop here, because dataUnits below is an unsigned
    // subtraction that would wrap. A frame of exactly the CRC's length passes, with empty data.
    if (frame.error.empty() && frame.units.size() < crcUnits) {
      frame.error = ShorterReason(frame.units.size(), setting, bits);
    }
    if (!frame.error.empty()) {
      // A refused frame counts as wrong, so it alone makes the exit status 1; the frames after it
      // are still checked.
      ++wrong;
      RefuseFrame(source, frame.error, options.json, "frame", buffer, err);
      return;
    }
    const std::span<const std::uint8_t> units(frame.units);
    const std::size_t dataUnits = units.size() - crcUnits;
    // The CRC is computed over the data part only, then compared with the units that follow it.
    // The same value later gives the expected units, so the data is gone through once.
    const CrcValue crc = checker.Value(units.first(dataUnits));
    const FrameMatch match = checker.Match(units.last(crcUnits), crc);
    const std::string_view digits = frame.digits;
    const std::string_view data = digits.substr(0, digits.size() - crcChars);
    const std::string_view found = digits.substr(data.size());
    if (match == FrameMatch::Exact && !options.json) {
      // The common case goes straight into the output buffer.
      const std::size_t size = 7 + data.size() + 1 + found.size() + 1;
      // With 6 data digits and 4 CRC digits the size is 7 + 6 + 1 + 4 + 1 = 19, and the newline
      // lands at index 18. A line too long for the buffer falls through to the general path below,
      // which builds the same text.
      if (size <= OutputBuffer::kCapacity) {
        char* out = buffer.Reserve(size);
        std::memcpy(out, "right  ", 7);
        std::memcpy(out + 7, data.data(), data.size());
        out[7 + data.size()] = ' ';
        std::memcpy(out + 8 + data.size(), found.data(), found.size());
        out[size - 1] = '\n';
        buffer.Commit(size);
        return;
      }
    }
    FrameCheck check;
    check.match = match;
    check.expected = checker.Sent(crc);
    const bool ok = check.match == FrameMatch::Exact;
    // Swapped CRC bytes count as wrong too: only an exact match is right.
    if (!ok) ++wrong;
    text.clear();
    if (!options.json) {
      text += ok ? "right  " : "wrong  ";
      text += data;
      text += ' ';
      text += found;
      if (!ok) {
        text += "  expected ";
        AppendUnitsText(text, check.expected.data(), check.expected.size(), bits);
        if (check.match == FrameMatch::Swapped)
          text += " (the CRC's bytes are the other way round)";
      }
    } else {
      text += "{\"frame\": \"";
      text += digits;
      text += "\", \"data\": \"";
      text += data;
      text += "\", \"sent\": \"";
      text += found;
      text += "\", \"matches\": [";
      // The array holds one entry or none. A swapped CRC is listed as a match with "swapped" true
      // while "ok" stays false, so a reader of the JSON must look at "ok" for the verdict.
      if (check.match != FrameMatch::None) {
        text += matchJson;
        text +=
            check.match == FrameMatch::Swapped ? ", \"swapped\": true}" : ", \"swapped\": false}";
      }
      text += "], \"ok\": ";
      text += ok ? "true" : "false";
      text += ", \"expected\": \"";
      AppendUnitsText(text, check.expected.data(), check.expected.size(), bits);
      text += "\"}";
    }
    text += '\n';
    buffer.Append(text);
  });
  // Failure to read the input gives 1 even when every frame that was read is right.
  return wrong > 0 || !read ? 1 : 0;
}

// Check against every window setting and catalogue model.
int CheckEverySetting(const CommandOptions& options, ByteSource& in, OutputBuffer& buffer,
                      std::ostream& err) {
  const bool bits = options.bitEntry;
  // The matcher holds all the candidates and is built once, before the first frame; the widths
  // taken from it serve the odds of each frame.
  const FrameMatcher matcher(FrameCandidates(bits, options.settingsOnly, true), bits);
  const std::vector<int> widths = CandidateWidths(matcher);
  std::vector<FrameMatch> matches;
  std::string text;
  FrameRead frame;
  int unmatched = 0;
  const bool read = ForEachFrame(options.frames, in, buffer, err, [&](const FrameSource& source) {
    if (!ReadOrRefuse(source, bits, frame, options.json, "frame", buffer, err)) {
      ++unmatched;
      return;
    }
    matcher.Match(frame.units, matches);
    text.clear();
    const std::vector<SettingMatch> found = OrderedMatches(matcher, matches);
    if (found.empty()) ++unmatched;
    std::optional<ChanceOdds> odds;
    // The odds use the width of the first match in the ordered list, so they exist only when
    // something matched; JSON shows null otherwise.
    if (!found.empty()) odds = FixedModelOdds(found.front().setting.Width(), widths, bits, 1);
    if (!options.json) {
      text += "Frame: ";
      text += frame.digits.empty() ? std::string_view("(empty)") : frame.digits;
      text += '\n';
      AppendMatchLines(text, found, frame.digits);
      if (odds) text += "  " + OddsSentence(*odds);
    } else {
      text += "{\"frame\": \"";
      text += frame.digits;
      text += "\", \"matches\": " + MatchesJson(found, frame.digits) +
              ", \"odds\": " + (odds ? OddsJson(*odds) : std::string("null")) + "}\n";
    }
    buffer.Append(text);
  });
  // One frame that was refused or matched nothing is enough for 1, whatever the others gave.
  return unmatched > 0 || !read ? 1 : 0;
}

int Check(const CommandOptions& options, ByteSource& in, std::ostream& out, std::ostream& err) {
  OutputBuffer buffer(out);
  return options.setting ? CheckWithSetting(options, in, buffer, err)
                         : CheckEverySetting(options, in, buffer, err);
}

}  // namespace

// Options are parsed first, so a usage error comes before any input is read. Frames then go to
// Check, while --file and --text entries go to the streaming functions, which return the exit
// status themselves.
int RunCheck(const CommandLine& line) {
  const ParsedCommand parsed = ReadCommandOptions(Command::Check, line.given);
  if (!parsed.error.empty()) return UsageError(line, parsed.error);
  if (!line.given.Has("--file") && !line.given.Has("--text")) {
    return Check(parsed.options, line.in, line.out, line.err);
  }
  const std::vector<ByteEntry> entries = ByteEntries(line.given);
  // This test must come before CheckBytes, which would otherwise be handed a checksum that is no
  // CRC.
  if (parsed.options.setting && parsed.options.setting->algorithm) {
    return UsageError(line, kByteEntriesTakeCrcs);
  }
  if (parsed.options.setting) {
    return CheckBytes(entries, *parsed.options.setting, parsed.options.json, line.in, line.out,
                      line.err);
  }
  return CheckBytesEverySetting(entries, parsed.options.settingsOnly, parsed.options.json, line.in,
                                line.out, line.err);
}

}  // namespace vantrel::cli
