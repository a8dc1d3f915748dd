// vantrel-crc append: each entry followed by its CRC as sent.
#include "command_arguments.h"
#include "command_runs.h"
#include "engine/frames/frame_crc.h"
#include "frame_report.h"
#include "setting_text.h"

namespace vantrel::cli {

namespace {

int Append(const CommandOptions& options, ByteSource& in, std::ostream& out, std::ostream& err) {
  const FrameSetting& setting = *options.setting;
  const CrcEngine engine(setting.model);
  const bool bits = options.bitEntry;
  const std::string settingJson = SettingJson(setting);
  OutputBuffer buffer(out);
  std::string text;
  int refused = 0;
  FrameRead frame;
  const bool read = ForEachFrame(options.frames, in, buffer, err, [&](const FrameSource& source) {
    if (!ReadOrRefuse(source, bits, frame, options.json, "entry", buffer, err)) {
      ++refused;
      return;
    }
    // An accepted entry holds only hex digits or bits.
    const std::string_view entry = frame.digits;
    const CrcValue crc = DataCrc(engine, frame.units, bits);
    const std::vector<std::uint8_t> sent = SentCrc(engine, frame.units, bits).value();
    text.clear();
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
    text += '\n';
    buffer.Append(text);
  });
  return refused > 0 || !read ? 1 : 0;
}

}  // namespace

int RunAppend(const CommandLine& line) {
  const ParsedCommand parsed = ReadCommandOptions(Command::Append, line.given);
  if (!parsed.error.empty()) return UsageError(line, parsed.error);
  return Append(parsed.options, line.in, line.out, line.err);
}

}  // namespace vantrel::cli
