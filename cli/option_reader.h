// The one option reader of vantrel-crc: reads a command's arguments against
// the options its table entry declares. "--name VALUE" and "--name=VALUE"
// are the same; "--" ends the options; an argument that does not start
// with "-" is an operand (an entry or a frame).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::cli {

// One option as the table declares it, once: its name, the placeholder of
// its value (empty for an option without a value), its help text, and
// whether it may be given more than once.
struct OptionSpec {
  std::string_view name;   // "--json"
  std::string_view value;  // "NAME", or empty for a flag
  std::string_view help;   // one or more lines, without the leading blanks
  bool repeatable = false;
};

// The options and operands of one command line, in the order given.
struct GivenOptions {
  struct Given {
    std::string_view name;
    std::string value;  // empty for a flag
  };
  std::vector<Given> options;
  std::vector<std::string> operands;

  // Whether the option was given.
  bool Has(std::string_view name) const;
  // The value of the option, if it was given (the last one if repeatable).
  std::optional<std::string> Value(std::string_view name) const;
  // Every value of a repeatable option, in order.
  std::vector<std::string> Values(std::string_view name) const;
};

// The arguments read, or the one-line reason they cannot be.
struct ReadOptions {
  GivenOptions given;
  std::string error;  // empty when the command line is valid
};

// Reads args (after the command word) against the declared options. "-h"
// stands for "--help". Refused: an option not declared ("unknown option
// "--x" for NAME", without " for NAME" when command is empty), a value
// missing or given to a flag, and an option given twice that is not
// repeatable. "--help" stops nothing: the caller looks for it first. With
// dashIsOperand, "-" alone is an operand (standard input, where files are
// named).
ReadOptions ReadCommandLine(std::string_view command, std::span<const OptionSpec* const> options,
                            const std::vector<std::string>& args, bool dashIsOperand = false);

}  // namespace vantrel::cli
