// vantrel-crc append: each entry followed by its CRC as sent.
#include "byte_entries.h"
#include "command_arguments.h"
#include "command_runs.h"
#include "engine/frames/frame_crc.h"
#include "frame_report.h"
#include "setting_text.h"

namespace vantrel::cli {

namespace {

// Writes one output line for each accepted entry. A refused entry is counted and skipped, so the
// entries after it are still handled.
int Append(const CommandOptions& options, ByteSource& in, std::ostream& out, std::ostream& err) {
  const FrameSetting& setting = *options.setting;
  const SettingCheck check(setting);
  const bool bits = options.bitEntry;
  // The setting is the same for the whole run, so its JSON is built once here and copied into each
  // line.
  const std::string settingJson = SettingJson(setting);
  OutputBuffer buffer(out);
  std::string text;
  int refused = 0;
  // Declared outside the lambda, like text, so both are reused from entry to entry.
  FrameRead frame;
  const bool read = ForEachFrame(options.frames, in, buffer, err, [&](const FrameSource& source) {
    if (!ReadOrRefuse(source, bits, frame, options.json, "entry", buffer, err)) {
      ++refused;
      return;
    }
    // An accepted entry holds only hex digits or bits.
    const std::string_view entry = frame.digits;
    const CrcValue crc = check.Value(frame.units);
    const std::vector<std::uint8_t> sent = check.Sent(crc);
    text.clear();
    if (!options.json) {
      text += entry;
      AppendUnitsText(text, sent.data(), sent.size(), bits);
    } else {
      // The entry goes into the JSON strings unescaped, which holds only while accepted digits can
      // contain no quote or backslash.
      text += "{\"entry\": \"";
      text += entry;
      text += "\", \"frame\": \"";
      text += entry;
      AppendUnitsText(text, sent.data(), sent.size(), bits);
      text += "\", \"crc\": \"" + FormatHex(crc, HexDigits(setting.Width()));
      text += "\", \"sent\": \"";
      AppendUnitsText(text, sent.data(), sent.size(), bits);
      text += "\", \"setting\": " + settingJson + "}";
    }
    text += '\n';
    buffer.Append(text);
  });
  // One refused entry is enough for status 1, even when the other entries were written.
  return refused > 0 || !read ? 1 : 0;
}

}  // namespace

// Both paths below dereference the setting, so ReadCommandOptions must have filled it whenever it
// reports no error.
int RunAppend(const CommandLine& line) {
  const ParsedCommand parsed = ReadCommandOptions(Command::Append, line.given);
  if (!parsed.error.empty()) return UsageError(line, parsed.error);
  if (line.given.Has("--file") || line.given.Has("--text")) {
    // A setting that carries an algorithm is turned down here, before AppendBytes reads or writes
    // anything.
    if (parsed.options.setting->algorithm) return UsageError(line, kByteEntriesTakeCrcs);
    return AppendBytes(ByteEntries(line.given), *parsed.options.setting, parsed.options.json,
                       line.given.Value("--output").value_or(""), line.in, line.out, line.err);
  }
  return Append(parsed.options, line.in, line.out, line.err);
}

}  // namespace vantrel::cli
