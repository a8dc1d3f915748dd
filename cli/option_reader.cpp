/*
 * Turns a flat argument list into options and operands in a single left-to-right pass, checking
 * each option against the declared specs. ReadCommandLine stops at the first fault and returns
 * what it had read so far with the error text, so callers must look at the error first. The
 * GivenOptions lookups then search the result by full option name.
 */
#include "option_reader.h"

#include <algorithm>

#include "json_text.h"

namespace vantrel::cli {
namespace {

const OptionSpec* Declared(std::span<const OptionSpec* const> options, std::string_view name) {
  for (const OptionSpec* option : options) {
    if (option->name == name) return option;
  }
  return nullptr;
}

}  // namespace

bool GivenOptions::Has(std::string_view name) const {
  return std::any_of(options.begin(), options.end(),
                     [name](const Given& given) { return given.name == name; });
}

// The loop runs to the end without stopping at a match, so the last value wins. A flag that was
// given yields an empty string, not nullopt.
std::optional<std::string> GivenOptions::Value(std::string_view name) const {
  std::optional<std::string> value;
  for (const Given& given : options) {
    if (given.name == name) value = given.value;
  }
  return value;
}

std::vector<std::string> GivenOptions::Values(std::string_view name) const {
  std::vector<std::string> values;
  for (const Given& given : options) {
    if (given.name == name) values.push_back(given.value);
  }
  return values;
}

ReadOptions ReadCommandLine(std::string_view command, std::span<const OptionSpec* const> options,
                            const std::vector<std::string>& args, bool dashIsOperand) {
  ReadOptions read;
  auto fail = [&read](std::string message) {
    read.error = std::move(message);
    return read;
  };
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An empty argument is tested before arg[0] is read, and counts as an operand.
    if (optionsEnded || arg.empty() || arg[0] != '-' || (dashIsOperand && arg == "-")) {
      read.given.operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    // Only long options split at "=". For "--width=16" equals is 7 and the name "--width";
    // otherwise npos makes substr keep the whole argument.
    const std::size_t equals = arg.starts_with("--") ? arg.find('=') : std::string::npos;
    const std::string_view name =
        arg == "-h" ? std::string_view("--help") : std::string_view(arg).substr(0, equals);
    const OptionSpec* option = Declared(options, name);
    if (option == nullptr) {
      return fail("unknown option " + JsonQuote(std::string_view(arg)) +
                  (command.empty() ? "" : " for " + std::string(command)));
    }
    if (!option->repeatable && read.given.Has(option->name)) {
      return fail("option " + std::string(option->name) + " given twice");
    }
    std::string value;
    if (option->value.empty()) {
      if (equals != std::string::npos) {
        return fail("option " + std::string(option->name) + " takes no value");
      }
    } else if (equals != std::string::npos) {
      // "--name=" passes an empty value and is not reported as missing.
      value = arg.substr(equals + 1);
    } else if (i + 1 == args.size()) {
      return fail("option " + std::string(option->name) + " needs a value");
    } else {
      // The next argument is taken whatever it looks like, even "--" or another option's name.
      value = args[++i];
    }
    // The stored name views the declared spec, not args, so the specs must outlive the result.
    read.given.options.push_back({option->name, std::move(value)});
  }
  return read;
}

}  // namespace vantrel::cli
