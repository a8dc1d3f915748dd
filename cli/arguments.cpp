#include "arguments.h"

#include <algorithm>
#include <cctype>

#include "json_text.h"
#include "model_options.h"

namespace vantrel::cli {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace

std::optional<Start> ParseStart(std::string_view value) {
  if (StartsWithIgnoringCase(value, "0x")) {
    value.remove_prefix(2);
  } else if (!value.empty() && (value.back() == 'h' || value.back() == 'H')) {
    value.remove_suffix(1);
  }
  if (EqualsIgnoringCase(value, "0000")) return Start::Zero;
  if (EqualsIgnoringCase(value, "FFFF")) return Start::Ones;
  if (EqualsIgnoringCase(value, "3791")) return Start::Preset3791;
  return std::nullopt;
}

ParsedArguments ParseArguments(const std::vector<std::string>& args) {
  ParsedArguments parsed;
  Options& options = parsed.options;
  auto fail = [&parsed](std::string message) {
    parsed.error = std::move(message);
    return parsed;
  };

  bool optionsEnded = false;
  bool startGiven = false;
  ModelArguments model;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg.empty() || arg[0] != '-') {
      options.entries.push_back(arg);
      continue;
    }
    std::string error;
    if (TakeModelOption(args, i, model, error)) {
      if (!error.empty()) return fail(error);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--bits") {
      options.settings.bitEntry = true;
    } else if (arg == "--complement") {
      options.settings.complement = true;
    } else if (arg == "--json") {
      options.json = true;
    } else if (arg == "--tsv") {
      options.tsv = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--start" || arg.starts_with("--start=")) {
      std::string value;
      if (arg == "--start") {
        if (i + 1 == args.size()) return fail("option --start needs a value");
        value = args[++i];
      } else {
        value = arg.substr(8);
      }
      const std::optional<Start> start = ParseStart(value);
      if (!start) return fail("start value " + JsonQuote(value) + " is not 0000, FFFF or 3791");
      options.settings.start = *start;
      startGiven = true;
    } else {
      return fail("unknown option " + JsonQuote(arg));
    }
  }
  if (options.help || options.version) return parsed;
  if (options.json && options.tsv) return fail("--json and --tsv cannot be combined");
  if (model.Any()) {
    if (startGiven || options.settings.complement) {
      return fail(
          "--start and --complement choose among the window's four results; a model has "
          "its own init and xorout");
    }
    ModelChoice choice = ChooseModel(model);
    if (!choice.model) return fail(choice.error);
    options.model = std::move(choice.model);
  }
  return parsed;
}

}  // namespace vantrel::cli
