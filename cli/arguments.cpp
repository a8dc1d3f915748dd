/*
 * Turns the arguments of the entry forms into one set of options, or into the message that refuses
 * them. ParseArguments first has the option reader take the arguments apart, then hands the result
 * to EntryArguments, which checks how the options go together. The first conflict found ends the
 * work with the options perhaps half filled, so error has to be looked at before they are used.
 */
#include "arguments.h"

#include <algorithm>

#include "command_table.h"
#include "engine/ascii_text.h"
#include "json_text.h"
#include "model_options.h"

namespace vantrel::cli {

std::optional<WindowStart> ParseStart(std::string_view value) {
  // The two affixes are alternatives: "0xFFFFh" loses only its "0x", and the "FFFFh" left over
  // matches none of the values below.
  if (StartsWithIgnoringCase(value, "0x")) {
    value.remove_prefix(2);
  } else if (!value.empty() && (value.back() == 'h' || value.back() == 'H')) {
    value.remove_suffix(1);
  }
  if (EqualsIgnoringCase(value, "0000")) return WindowStart::Zero;
  if (EqualsIgnoringCase(value, "FFFF")) return WindowStart::Ones;
  if (EqualsIgnoringCase(value, "3791")) return WindowStart::Preset3791;
  return std::nullopt;
}

ParsedArguments EntryArguments(const GivenOptions& given) {
  ParsedArguments parsed;
  Options& options = parsed.options;
  auto fail = [&parsed](std::string message) {
    parsed.error = std::move(message);
    return parsed;
  };
  options.entries = given.operands;
  options.boxes.bitEntry = given.Has("--bits");
  options.boxes.complement = given.Has("--complement");
  options.json = given.Has("--json");
  options.tsv = given.Has("--tsv");
  options.help = given.Has("--help");
  options.version = given.Has("--version");
  const std::optional<std::string> startText = given.Value("--start");
  if (startText) {
    const std::optional<WindowStart> start = ParseStart(*startText);
    if (!start) return fail("start value " + JsonQuote(*startText) + " is not 0000, FFFF or 3791");
    options.boxes.start = *start;
  }
  // The start value is checked before this, so a bad one is refused even beside --help; the
  // conflicts below are then not looked at.
  if (options.help || options.version) return parsed;
  if (options.json && options.tsv) return fail("--json and --tsv cannot be combined");
  const ModelArguments model = ModelArgumentsFrom(given);
  if (model.Any()) {
    if (startText || options.boxes.complement) {
      return fail(
          "--start and --complement choose among the window's four results; a model has "
          "its own init and xorout");
    }
    // A name given with any parameter goes to ChooseModel, never to the algorithms.
    const bool nameOnly = model.name && !model.width && !model.poly && !model.init &&
                          !model.xorout && !model.refin && !model.refout;
    if (const AlgorithmModel* algorithm = nameOnly ? FindAlgorithm(*model.name) : nullptr) {
      if (options.boxes.bitEntry) {
        return fail(std::string(algorithm->name) +
                    " adds bytes: only a byte entry carries it, not --bits");
      }
      // Returning here leaves options.model empty, so at most one of model and algorithm is set.
      options.algorithm = algorithm;
      return parsed;
    }
    ModelChoice choice = ChooseModel(model);
    if (!choice.model) return fail(choice.error);
    options.model = std::move(choice.model);
  }
  return parsed;
}

ParsedArguments ParseArguments(const std::vector<std::string>& args) {
  // The entry forms have to stay first in the command table, since their name and options are
  // taken from there.
  const CommandEntry& entries = Commands().front();
  const ReadOptions read = ReadCommandLine(entries.name, entries.options, args);
  if (!read.error.empty()) return ParsedArguments{{}, read.error};
  return EntryArguments(read.given);
}

}  // namespace vantrel::cli
