// The command lines of the frame commands: vantrel-crc append, check,
// identify and protocols, each with its options and frames.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame_setting.h"

namespace vantrel::cli {

enum class Command { Append, Check, Identify, Protocols };

// The command a first argument names, if it names one.
std::optional<Command> CommandNamed(std::string_view word);

struct CommandOptions {
  Command command = Command::Append;
  std::optional<FrameSetting> setting;  // the SETTING, when one was given
  bool bitEntry = false;
  bool json = false;
  bool settingsOnly = false;  // only the window's settings, not the catalogue
  bool help = false;
  std::vector<std::string> frames;  // empty: read frames from standard input
};

struct ParsedCommand {
  CommandOptions options;
  std::string error;  // empty when the command line is valid
};

// Reads the arguments after the command word. A setting is --variant NAME
// [--start VALUE] [--complement], --protocol NAME, or a model (--model NAME
// or its parameters); append needs one, check may have one, identify and
// protocols take none.
ParsedCommand ParseCommandArguments(Command command, const std::vector<std::string>& args);

}  // namespace vantrel::cli
