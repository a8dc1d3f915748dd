// The command lines of the frame commands: vantrel-crc append, check and
// identify, each with its setting, options and frames.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame_setting.h"
#include "option_reader.h"

namespace vantrel::cli {

enum class Command { Append, Check, Identify };

struct CommandOptions {
  Command command = Command::Append;
  std::optional<FrameSetting> setting;  // the SETTING, when one was given
  bool bitEntry = false;
  bool json = false;
  bool settingsOnly = false;        // only the window's settings, not the catalogue
  std::vector<std::string> frames;  // empty: read frames from standard input
};

struct ParsedCommand {
  CommandOptions options;
  std::string error;  // empty when the command line is valid
};

// Puts the options read from the command line together. A setting is
// --variant NAME [--start VALUE] [--complement], --protocol NAME, or a
// model (--model NAME or its parameters); append needs one, check may have
// one, identify takes none (the command table offers it no setting).
ParsedCommand ReadCommandOptions(Command command, const GivenOptions& given);

}  // namespace vantrel::cli
