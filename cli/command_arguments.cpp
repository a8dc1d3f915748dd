#include "command_arguments.h"

#include "arguments.h"
#include "json_text.h"
#include "model_options.h"

namespace vantrel::cli {
namespace {

constexpr std::string_view kCommandNames[] = {"append", "check", "identify", "protocols"};

// The setting options as given, before they are put together.
struct SettingWords {
  std::optional<WindowVariant> variant;
  std::optional<WindowStart> start;
  bool complement = false;
  const Protocol* protocol = nullptr;
  ModelArguments model;
  int given = 0;  // how many of --variant and --protocol
};

// Puts the setting options together; an empty error and no setting when
// none was given.
std::optional<FrameSetting> BuildSetting(const SettingWords& words, bool& bitEntry,
                                         std::string& error) {
  if (words.given + (words.model.Any() ? 1 : 0) > 1) {
    error = "choose one setting: --variant, --protocol or a model";
    return std::nullopt;
  }
  if (!words.variant && (words.start || words.complement)) {
    error = std::string(words.start ? "--start" : "--complement") + " needs --variant";
    return std::nullopt;
  }
  if (words.protocol != nullptr) {
    if (bitEntry && !words.protocol->bitEntry) {
      error = "protocol " + std::string(words.protocol->name) +
              " is for byte entry; --bits does not apply";
      return std::nullopt;
    }
    bitEntry = words.protocol->bitEntry;
    std::optional<FrameSetting> setting =
        WindowFrameSetting(words.protocol->setting, bitEntry, error);
    if (setting) setting->protocol = words.protocol;
    return setting;
  }
  if (words.variant) {
    return WindowFrameSetting(
        {*words.variant, words.start.value_or(WindowStart::Zero), words.complement}, bitEntry,
        error);
  }
  if (!words.model.Any()) return std::nullopt;
  const ModelChoice choice = ChooseModel(words.model);
  if (!choice.model) {
    error = choice.error;
    return std::nullopt;
  }
  return ModelFrameSetting(*choice.model, bitEntry, error);
}

}  // namespace

std::optional<Command> CommandNamed(std::string_view word) {
  for (std::size_t i = 0; i < std::size(kCommandNames); ++i) {
    if (word == kCommandNames[i]) return static_cast<Command>(i);
  }
  return std::nullopt;
}

ParsedCommand ParseCommandArguments(Command command, const std::vector<std::string>& args) {
  ParsedCommand parsed;
  CommandOptions& options = parsed.options;
  options.command = command;
  const std::string name(kCommandNames[static_cast<std::size_t>(command)]);
  auto fail = [&parsed](std::string message) {
    parsed.error = std::move(message);
    return parsed;
  };

  SettingWords words;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg.empty() || arg[0] != '-') {
      if (command == Command::Protocols) return fail("protocols takes no frames");
      options.frames.push_back(arg);
      continue;
    }
    // The value of an option given as "--name VALUE" or "--name=VALUE".
    std::string value;
    auto takes = [&](std::string_view option) {
      if (arg == option) {
        if (i + 1 == args.size()) return false;
        value = args[++i];
        return true;
      }
      if (arg.starts_with(std::string(option) + "=")) {
        value = arg.substr(option.size() + 1);
        return true;
      }
      return false;
    };
    auto named = [&](std::string_view option) {
      return arg == option || arg.starts_with(std::string(option) + "=");
    };
    for (std::string_view option : {"--variant", "--start", "--protocol"}) {
      if (arg == option && i + 1 == args.size()) {
        return fail("option " + std::string(option) + " needs a value");
      }
    }
    if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--bits") {
      options.bitEntry = true;
    } else if (arg == "--json") {
      options.json = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--settings-only" &&
               (command == Command::Check || command == Command::Identify)) {
      options.settingsOnly = true;
    } else if (command == Command::Protocols || command == Command::Identify) {
      return fail(name + " takes no option " + JsonQuote(arg));
    } else if (named("--variant") && takes("--variant")) {
      words.variant = VariantNamed(value);
      if (!words.variant) {
        return fail("variant " + JsonQuote(value) +
                    " is not reverse-crc16, reverse-ccitt, forward-ccitt or forward-crc16");
      }
      ++words.given;
    } else if (named("--start") && takes("--start")) {
      const std::optional<Start> start = ParseStart(value);
      if (!start) return fail("start value " + JsonQuote(value) + " is not 0000, FFFF or 3791");
      words.start = ToWindowStart(*start);
    } else if (arg == "--complement") {
      words.complement = true;
    } else if (named("--protocol") && takes("--protocol")) {
      words.protocol = FindProtocol(value);
      if (words.protocol == nullptr) {
        return fail("protocol " + JsonQuote(value) +
                    " is not known; 'vantrel-crc protocols' lists them");
      }
      ++words.given;
    } else if (TakeModelOption(args, i, words.model, parsed.error)) {
      if (!parsed.error.empty()) return parsed;
    } else {
      return fail("unknown option " + JsonQuote(arg) + " for " + name);
    }
  }
  if (options.help) return parsed;

  options.setting = BuildSetting(words, options.bitEntry, parsed.error);
  if (!parsed.error.empty()) return parsed;
  if (command == Command::Append && !options.setting) {
    return fail("append needs a setting: --variant, --protocol or --model");
  }
  if (options.setting && options.settingsOnly) {
    return fail("--settings-only applies only to check without a setting");
  }
  return parsed;
}

}  // namespace vantrel::cli
