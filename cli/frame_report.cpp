/*
 * Turns a frame's text into units or a one-line refusal, and the matcher's verdicts into JSON or
 * plain lines. ReadOrRefuse runs ReadFrame and hands a non-empty error to RefuseFrame; as the
 * storage is reused, each path of ReadFrame sets or clears error. For results, OrderedMatches
 * pairs verdicts with their candidates, and MatchesJson and AppendMatchLines both split the digits
 * at CrcDigits.
 */
#include "frame_report.h"

#include "json_text.h"
#include "model_options.h"
#include "refusal_line.h"
#include "setting_text.h"

namespace vantrel::cli {
void ReadFrame(const FrameSource& source, bool bitEntry, FrameRead& frame) {
  if (source.plain && !bitEntry) {
    // Read already, as the engine's frame reader reads plain digit pairs.
    frame.units.assign(source.bytes.begin(), source.bytes.end());
    frame.digits = source.text;
    frame.refused = false;
    frame.error.clear();
    return;
  }
  // The byte count is compared first because UTF-8 never gives more 16-bit characters than it has
  // bytes: a text within the limit in bytes needs no counting. A cut text is only the line's
  // start, so its own size says nothing and Length() gives the stored count.
  if (source.cut || (source.text.size() > kLongestFrame && source.Length() > kLongestFrame)) {
    frame.units.clear();
    frame.error = "frame has " + std::to_string(source.Length()) + " characters; at most " +
                  std::to_string(kLongestFrame) + " are taken";
    return;
  }
  ReadFrameText(source.text, bitEntry, frame);
  if (frame.refused) {
    frame.error = frame.refusal.Describe();
  } else {
    frame.error.clear();
  }
}

bool ReadOrRefuse(const FrameSource& source, bool bitEntry, FrameRead& frame, bool json,
                  std::string_view key, OutputBuffer& out, std::ostream& err) {
  ReadFrame(source, bitEntry, frame);
  if (frame.error.empty()) return true;
  RefuseFrame(source, frame.error, json, key, out, err);
  return false;
}

void RefuseFrame(const FrameSource& source, const std::string& reason, bool json,
                 std::string_view key, OutputBuffer& out, std::ostream& err) {
  const std::u16string text = Utf8ToUtf16(source.text);
  const std::u16string_view shown = ShownStart(text);
  // Output gathered so far goes out first, so that the answers to earlier frames come before this
  // message.
  out.Flush();
  err << RefusalLine(source.line > 0 ? "line " + std::to_string(source.line) : "", shown, reason)
      << '\n';
  if (!json) return;
  out.Append("{" + JsonQuote(key) + ": " + JsonQuote(shown) + ", \"error\": " + JsonQuote(reason) +
             ", \"length\": " + std::to_string(source.Length()) + "}\n");
}

namespace {

// The options that give the setting's check to any command: an
// algorithm's name, or a model's parameters.
std::string SettingOptions(const FrameSetting& setting) {
  if (setting.algorithm) return "--model " + std::string(setting.algorithm->name);
  return ModelAsOptions(setting.model);
}

}  // namespace

// A unit is a byte of two digits in byte entry and a single bit in bit entry: a 16-bit CRC takes 4
// digits in the first and 16 in the second.
std::size_t CrcDigits(const SettingMatch& match) {
  const std::size_t units = match.setting.Units();
  return match.setting.bitEntry ? units : 2 * units;
}

std::string MatchesJson(const std::vector<SettingMatch>& matches, std::string_view digits,
                        bool withOptions) {
  std::string json = "[";
  for (const SettingMatch& match : matches) {
    if (json.size() > 1) json += ", ";
    std::string object = SettingJson(match.setting);
    // The closing brace comes off so that more members can join the same object; it is put back
    // once the last is added.
    object.pop_back();
    json += object;
    const std::size_t crc = CrcDigits(match);
    // A frame shorter than the check has no split, and the subtraction would wrap round. With
    // digits 313233A14F and a 16-bit CRC, data is 313233 and sent is A14F.
    if (!digits.empty() && digits.size() >= crc) {
      json += ", \"data\": \"" + std::string(digits.substr(0, digits.size() - crc)) +
              "\", \"sent\": \"" + std::string(digits.substr(digits.size() - crc)) + "\"";
    }
    json += ", \"swapped\": ";
    json += match.swapped ? "true" : "false";
    if (withOptions) {
      json += ", \"options\": " + JsonQuote(std::string_view(SettingOptions(match.setting)));
    }
    json += "}";
  }
  return json + "]";
}

void AppendMatchLines(std::string& out, const std::vector<SettingMatch>& matches,
                      std::string_view digits, bool withOptions) {
  if (matches.empty()) out += "  nothing fits\n";
  for (const SettingMatch& match : matches) {
    out += match.swapped ? "  swapped  " : "  fits     ";
    out += SettingHuman(match.setting);
    const std::size_t crc = CrcDigits(match);
    // Each match shows the tail its own width takes: from 313233A14F an 8-bit CRC shows 4F, a
    // 16-bit one A14F.
    if (!digits.empty() && digits.size() >= crc) {
      out += "  (" + std::to_string(match.setting.Width()) +
             (match.setting.algorithm ? "-bit check " : "-bit CRC ");
      out += digits.substr(digits.size() - crc);
      out += ")";
    }
    if (withOptions) out += "  " + SettingOptions(match.setting);
    out += '\n';
  }
}

std::vector<SettingMatch> OrderedMatches(const FrameMatcher& matcher,
                                         const std::vector<FrameMatch>& matches) {
  std::vector<SettingMatch> ordered;
  // One pass per kind keeps candidate order within it: verdicts swapped, exact, exact for
  // candidates 0, 1, 2 come out as 1, 2, 0. Index c reads both lists, so the verdicts must follow
  // the matcher's candidate order.
  for (FrameMatch kind : {FrameMatch::Exact, FrameMatch::Swapped}) {
    for (std::size_t c = 0; c < matches.size(); ++c) {
      if (matches[c] != kind) continue;
      ordered.push_back(
          {SettingOf(matcher.Candidates()[c], matcher.BitEntry()), kind == FrameMatch::Swapped});
    }
  }
  return ordered;
}

std::vector<int> CandidateWidths(const FrameMatcher& matcher) {
  std::vector<int> widths;
  for (const Candidate& candidate : matcher.Candidates()) widths.push_back(candidate.Width());
  return widths;
}

}  // namespace vantrel::cli
