// Runs one frame command: reads its command line, then hands over to it.
#include "command_run.h"

#include "frame_commands.h"
#include "usage_text.h"

namespace vantrel::cli {

int RunCommand(Command command, const std::vector<std::string>& args, ByteSource& in,
               std::ostream& out, std::ostream& err) {
  // A usage error ends the run here, before anything is read from in or written to out.
  const ParsedCommand parsed = ParseCommandArguments(command, args);
  if (!parsed.error.empty()) {
    err << "vantrel-crc: " << parsed.error << '\n' << CommandUsageText();
    return 2;
  }
  const CommandOptions& options = parsed.options;
  int status = 0;
  if (options.help) {
    out << HelpText();
  } else {
    switch (command) {
      case Command::Append:
        status = RunAppend(options, in, out, err);
        break;
      case Command::Check:
        status = RunCheck(options, in, out, err);
        break;
      case Command::Identify:
        status = RunIdentify(options, in, out, err);
        break;
      case Command::Protocols:
        status = RunProtocols(options, out);
        break;
    }
  }
  // Buffered output may fail only when it is flushed, so the stream is tested after that. A failed
  // write gives 1 whatever status the command returned, so a check whose report was lost cannot
  // pass for a success.
  out.flush();
  if (!out) {
    err << "vantrel-crc: cannot write the output\n";
    return 1;
  }
  return status;
}

}  // namespace vantrel::cli
