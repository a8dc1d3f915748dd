#include "frame_report.h"

#include "json_text.h"
#include "setting_text.h"

namespace vantrel::cli {

std::string RefusedFrameLine(const std::string& where, std::string_view frame,
                             const std::string& reason) {
  std::string shown = JsonQuote(frame.substr(0, 32));
  if (frame.size() > 32) shown.insert(shown.size() - 1, "...");
  std::string line = "vantrel-crc: ";
  if (!where.empty()) line += where + ": ";
  return line + "frame " + shown + ": " + reason;
}

std::string RefusedFrameJson(std::string_view key, std::string_view frame,
                             const std::string& reason) {
  std::string line = "{" + JsonQuote(key) + ": " + JsonQuote(frame.substr(0, 64));
  if (frame.size() > 64) line += ", \"length\": " + std::to_string(frame.size());
  return line + ", \"error\": " + JsonQuote(reason) + "}";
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
