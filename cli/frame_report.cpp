#include "frame_report.h"

#include "engine/calculator.h"
#include "json_text.h"
#include "refusal_line.h"
#include "setting_text.h"

namespace vantrel::cli {
namespace {

constexpr std::size_t kShownCharacters = 64;

// A byte source that writes out the output gathered so far before each
// read.
class FlushingSource : public ByteSource {
 public:
  FlushingSource(ByteSource& in, OutputBuffer& out) : in_(in), out_(out) {}
  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    out_.Flush();
    return in_.Read(buffer, size);
  }
  std::string Error() const override { return in_.Error(); }

 private:
  ByteSource& in_;
  OutputBuffer& out_;
};

// Frames are held to the longest entry the tool takes in either mode.
constexpr std::size_t kLongestFrame = kMaxByteEntryLength;

}  // namespace

bool ForEachFrame(const std::vector<std::string>& args, ByteSource& in, OutputBuffer& out,
                  std::ostream& err, const std::function<void(const FrameSource&)>& take) {
  if (!args.empty()) {
    for (const std::string& arg : args) {
      const std::string text = DropBlanks(arg);
      take({text, 0, text.size(), false});
    }
    return true;
  }
  FlushingSource source(in, out);
  FrameReader reader(source, kLongestFrame);
  for (FrameLine line; reader.Next(line);) {
    take({line.text, line.number, line.cut ? line.length : line.text.size(), line.cut});
  }
  if (!reader.ReadError()) return true;
  out.Flush();
  err << "vantrel-crc: cannot read standard input: " << *reader.ReadError() << '\n';
  return false;
}

FrameText ReadFrame(const FrameSource& source, bool bitEntry) {
  if (source.cut || source.length > kLongestFrame) {
    FrameText refused;
    refused.error = "frame has " + std::to_string(source.length) + " characters; at most " +
                    std::to_string(kLongestFrame) + " are taken";
    return refused;
  }
  return ReadFrame(source.text, bitEntry);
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
