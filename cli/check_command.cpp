// vantrel-crc check: whether each frame's trailing CRC is right for a
// setting, or which settings and models it fits.
#include "engine/crc/frame_match.h"
#include "frame_commands.h"
#include "frame_report.h"
#include "setting_text.h"

namespace vantrel::cli {
namespace {

// The frame's units split before its last `crcUnits`, as "data" and
// "sent" JSON members (null when the frame is shorter).
void AppendSplitJson(std::string& text, const std::vector<std::uint8_t>& units,
                     std::size_t crcUnits, bool bits) {
  if (crcUnits == 0 || units.size() < crcUnits) {
    text += ", \"data\": null, \"sent\": null";
    return;
  }
  const std::size_t data = units.size() - crcUnits;
  text += ", \"data\": \"";
  AppendUnitsText(text, units.data(), data, bits);
  text += "\", \"sent\": \"";
  AppendUnitsText(text, units.data() + data, crcUnits, bits);
  text += "\"";
}

std::string ShorterReason(std::size_t units, const CrcModel& model, bool bits) {
  const std::size_t need = CrcUnits(model, bits);
  const char* unit = bits ? " bit" : " byte";
  return "the frame's " + std::to_string(units) + unit + (units == 1 ? "" : "s") +
         " are fewer than its " + std::to_string(need) + unit + " CRC";
}

// Check against one setting: right, or what the CRC should be.
int CheckWithSetting(const CommandOptions& options, ByteSource& in, OutputBuffer& buffer,
                     std::ostream& err) {
  const FrameSetting& setting = *options.setting;
  const CrcEngine engine(setting.model);
  const bool bits = options.bitEntry;
  const std::size_t crcUnits = CrcUnits(setting.model, bits);
  const std::string settingJson = SettingJson(setting);
  std::string text;
  int wrong = 0;
  const bool read = ForEachFrame(options.frames, in, buffer, err, [&](const FrameSource& source) {
    FrameText frame = ReadFrame(source, bits);
    if (frame.error.empty() && frame.units.size() < crcUnits) {
      frame.error = ShorterReason(frame.units.size(), setting.model, bits);
    }
    if (!frame.error.empty()) {
      ++wrong;
      RefuseFrame(source, frame.error, options.json, "frame", buffer, err);
      return;
    }
    const FrameCheck check = CheckFrame(engine, frame.units, bits).value();
    const bool ok = check.match == FrameMatch::Exact;
    text.clear();
    if (!ok) ++wrong;
    const std::size_t data = frame.units.size() - crcUnits;
    if (!options.json) {
      text += ok ? "right  " : "wrong  ";
      AppendUnitsText(text, frame.units.data(), data, bits);
      text += ' ';
      AppendUnitsText(text, frame.units.data() + data, crcUnits, bits);
      if (!ok) {
        text += "  expected ";
        AppendUnitsText(text, check.expected.data(), check.expected.size(), bits);
        if (check.match == FrameMatch::Swapped)
          text += " (the CRC's bytes are the other way round)";
      }
    } else {
      text += "{\"frame\": \"";
      AppendUnitsText(text, frame.units.data(), frame.units.size(), bits);
      text += '"';
      AppendSplitJson(text, frame.units, crcUnits, bits);
      text += ", \"matches\": [";
      if (check.match != FrameMatch::None) {
        text += settingJson;
        text.pop_back();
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
  return wrong > 0 || !read ? 1 : 0;
}

// Check against every window setting and catalogue model.
int CheckEverySetting(const CommandOptions& options, ByteSource& in, OutputBuffer& buffer,
                      std::ostream& err) {
  const bool bits = options.bitEntry;
  const FrameMatcher matcher(FrameCandidates(bits, options.settingsOnly), bits);
  const std::size_t windowUnits = bits ? 16 : 2;
  std::vector<FrameMatch> matches;
  std::string text;
  int unmatched = 0;
  const bool read = ForEachFrame(options.frames, in, buffer, err, [&](const FrameSource& source) {
    const FrameText frame = ReadFrame(source, bits);
    if (!frame.error.empty()) {
      ++unmatched;
      RefuseFrame(source, frame.error, options.json, "frame", buffer, err);
      return;
    }
    matcher.Match(frame.units, matches);
    text.clear();
    const std::vector<SettingMatch> found = OrderedMatches(matcher, matches);
    if (found.empty()) ++unmatched;
    if (!options.json) {
      text += "Frame: ";
      text += frame.units.empty() ? "(empty)" : UnitsText(frame.units, bits);
      text += '\n';
      AppendMatchLines(text, found);
    } else {
      text += "{\"frame\": \"" + UnitsText(frame.units, bits) + "\"";
      AppendSplitJson(text, frame.units, windowUnits, bits);
      text += ", \"matches\": " + MatchesJson(found) + "}\n";
    }
    buffer.Append(text);
  });
  return unmatched > 0 || !read ? 1 : 0;
}

}  // namespace

int RunCheck(const CommandOptions& options, ByteSource& in, std::ostream& out, std::ostream& err) {
  OutputBuffer buffer(out);
  return options.setting ? CheckWithSetting(options, in, buffer, err)
                         : CheckEverySetting(options, in, buffer, err);
}

}  // namespace vantrel::cli
