// vantrel-crc protocols: the Notes panel's protocols with their settings.
#include "command_runs.h"
#include "frame_report.h"
#include "setting_text.h"

namespace vantrel::cli {

int RunProtocols(const CommandLine& line) {
  OutputBuffer buffer(line.out);
  const bool json = line.given.Has("--json");
  for (const Protocol& protocol : Protocols()) {
    FrameSetting setting =
        SettingOf({protocol.setting, WindowSettingModel(protocol.setting)}, protocol.bitEntry);
    setting.protocol = &protocol;
    if (json) {
      buffer.Append(SettingJson(setting));
    } else {
      std::string line(protocol.name);
      line.resize(17, ' ');
      line += protocol.bitEntry ? "bits   " : "bytes  ";
      // The human setting line ends with the protocol's own name; drop it.
      setting.protocol = nullptr;
      line += SettingHuman(setting);
      buffer.Append(line);
    }
    buffer.Append('\n');
  }
  return 0;
}

}  // namespace vantrel::cli
