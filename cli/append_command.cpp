// vantrel-crc append: each entry followed by its CRC as sent.
#include "engine/crc/frame_crc.h"
#include "frame_commands.h"
#include "frame_report.h"
#include "frame_source.h"
#include "frame_text.h"
#include "json_text.h"
#include "setting_text.h"

namespace vantrel::cli {

int RunAppend(const CommandOptions& options, std::istream& in, std::ostream& out,
              std::ostream& err) {
  const FrameSetting& setting = *options.setting;
  const CrcEngine engine(setting.model);
  const bool bits = options.bitEntry;
  const std::string settingJson = SettingJson(setting);
  OutputBuffer buffer(out);
  std::string& text = buffer.Text();
  int refused = 0;
  ForEachFrame(options.frames, in, [&](std::string_view entry, const std::string& where) {
    const FrameText frame = ReadFrame(entry, bits);
    if (!frame.error.empty()) {
      ++refused;
      buffer.Flush();
      err << RefusedFrameLine(where, entry, frame.error) << '\n';
      if (options.json) {
        text += RefusedFrameJson("entry", entry, frame.error);
        buffer.Line();
      }
      return;
    }
    const CrcValue crc = DataCrc(engine, frame.units, bits);
    const std::vector<std::uint8_t> sent = SentCrc(engine, frame.units, bits).value();
    if (!options.json) {
      text += entry;
      AppendUnitsText(text, sent.data(), sent.size(), bits);
    } else {
      text += "{\"entry\": \"";
      text += entry;
      text += "\", \"frame\": \"";
      text += entry;
      AppendUnitsText(text, sent.data(), sent.size(), bits);
      text += "\", \"crc\": \"" + FormatHex(crc, HexDigits(setting.model.width));
      text += "\", \"sent\": \"";
      AppendUnitsText(text, sent.data(), sent.size(), bits);
      text += "\", \"setting\": " + settingJson + "}";
    }
    buffer.Line();
  });
  return refused > 0 ? 1 : 0;
}

}  // namespace vantrel::cli
