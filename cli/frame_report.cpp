#include "frame_report.h"

#include "json_text.h"
#include "refusal_line.h"
#include "setting_text.h"

namespace vantrel::cli {
namespace {

constexpr std::size_t kShownCharacters = 64;

}  // namespace

void ReadFrame(const FrameSource& source, bool bitEntry, FrameText& frame) {
  if (source.cut || source.length > kLongestFrame) {
    frame.units.clear();
    frame.error = "frame has " + std::to_string(source.length) + " characters; at most " +
                  std::to_string(kLongestFrame) + " are taken";
    return;
  }
  ReadFrameInto(source.text, bitEntry, frame);
}

bool ReadOrRefuse(const FrameSource& source, bool bitEntry, FrameText& frame, bool json,
                  std::string_view key, OutputBuffer& out, std::ostream& err) {
  ReadFrame(source, bitEntry, frame);
  if (frame.error.empty()) return true;
  RefuseFrame(source, frame.error, json, key, out, err);
  return false;
}

void RefuseFrame(const FrameSource& source, const std::string& reason, bool json,
                 std::string_view key, OutputBuffer& out, std::ostream& err) {
  const std::u16string shown = Utf8ToUtf16(source.text.substr(0, kShownCharacters));
  out.Flush();
  err << RefusalLine(source.line > 0 ? "line " + std::to_string(source.line) : "", shown, reason)
      << '\n';
  if (!json) return;
  out.Append("{" + JsonQuote(key) + ": " + JsonQuote(std::u16string_view(shown)) + ", \"error\": " +
             JsonQuote(reason) + ", \"length\": " + std::to_string(source.length) + "}\n");
}

std::string MatchesJson(const std::vector<SettingMatch>& matches) {
  std::string json = "[";
  for (const SettingMatch& match : matches) {
    if (json.size() > 1) json += ", ";
    std::string object = SettingJson(match.setting);
    object.pop_back();
    json += object + ", \"swapped\": " + (match.swapped ? "true" : "false") + "}";
  }
  return json + "]";
}

void AppendMatchLines(std::string& out, const std::vector<SettingMatch>& matches) {
  if (matches.empty()) out += "  nothing fits\n";
  for (const SettingMatch& match : matches) {
    out += match.swapped ? "  swapped  " : "  fits     ";
    out += SettingHuman(match.setting);
    out += '\n';
  }
}

std::vector<SettingMatch> OrderedMatches(const FrameMatcher& matcher,
                                         const std::vector<FrameMatch>& matches) {
  std::vector<SettingMatch> ordered;
  for (FrameMatch kind : {FrameMatch::Exact, FrameMatch::Swapped}) {
    for (std::size_t c = 0; c < matches.size(); ++c) {
      if (matches[c] != kind) continue;
      ordered.push_back(
          {SettingOf(matcher.Candidates()[c], matcher.BitEntry()), kind == FrameMatch::Swapped});
    }
  }
  return ordered;
}

}  // namespace vantrel::cli
