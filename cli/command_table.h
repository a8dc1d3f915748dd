// The commands of vantrel-crc, each declared once in the table of
// command_table.cpp: its word, its synopsis, its options with their help,
// and the function that runs it.
//
// To add a command: write its run function in a file of its own
// (cli/NAME_command.cpp, declared in command_runs.h), add one entry to the table, its tests in
// tests/cli (the table test then checks its --help and man page), and its section in
// cli/vantrel-crc.1. To add an option to every frame command, declare it
// once and add it to kFrameOptions.
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frame_input.h"
#include "option_reader.h"

namespace vantrel::cli {

struct CommandEntry;

// What a command's run function gets: the command line read against the
// command's options, and the streams.
struct CommandLine {
  const CommandEntry& command;
  const GivenOptions& given;
  ByteSource& in;
  std::ostream& out;
  std::ostream& err;
  bool outIsTerminal = false;
};

struct CommandEntry {
  // The command word; empty for the two forms that compute entries (the
  // window's four results, and one model's CRC).
  std::string_view name;
  // The usage lines, each "vantrel-crc ..." without "Usage: ".
  std::vector<std::string_view> synopsis;
  std::vector<const OptionSpec*> options;
  // What --help says between the synopsis and the options.
  std::string_view about;
  // What operands are called in messages ("ENTRY", "FRAME"); empty when
  // the command takes none.
  std::string_view operand;
  // The help text, when it is not the one CommandHelp makes.
  std::string (*help)();
  // Runs the command; returns its exit status. A usage error found after
  // the options were read is reported with UsageError.
  int (*run)(const CommandLine& line);
};

// The table, in the order --help names the commands. The first two are
// the entry forms: the four results, then a model's CRC.
std::span<const CommandEntry> Commands();

// The command a first argument names, or null.
const CommandEntry* CommandNamed(std::string_view word);

// The entry form a command line without a command word takes: the model
// form when it has a model option, else the four results.
const CommandEntry& EntryForm(const GivenOptions& given);

// The usage lines and "Try 'vantrel-crc NAME --help' for more information.".
std::string CommandUsage(const CommandEntry& command);

// The command's --help: synopsis, what it does, its options.
std::string CommandHelp(const CommandEntry& command);

// The --help CommandHelp makes when the command has none of its own, with
// `example` (a worked example, from a blank line) after the options.
std::string DefaultCommandHelp(const CommandEntry& command, std::string_view example = {});

// The option lines of a help text: "  --name VALUE" padded to `column`
// characters after the two leading blanks, then the help, its further
// lines indented as far.
std::string OptionLines(const std::vector<const OptionSpec*>& options, std::size_t column);

// Writes "vantrel-crc: MESSAGE" and the command's usage; returns 2.
int UsageError(const CommandLine& line, std::string_view message);

// The model options (--model or a model's parameters), declared once for
// the entry forms and the frame commands' settings.
const std::vector<const OptionSpec*>& ModelOptionSpecs();

// The options of search, for the option lines of its help.
const std::vector<const OptionSpec*>& SearchOptionSpecs();

}  // namespace vantrel::cli
