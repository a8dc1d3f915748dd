/*
 * Turns the options of a frame command into one checked CommandOptions, or into the message of the
 * first mistake met. ReadCommandOptions gathers the setting options into a SettingWords, which
 * BuildSetting checks for conflicts and makes into at most one FrameSetting. Rules that need the
 * finished setting, such as those of append, --settings-only and --sent, come after it.
 */
#include "command_arguments.h"

#include "arguments.h"
#include "byte_entries.h"
#include "json_text.h"
#include "model_options.h"

namespace vantrel::cli {
namespace {

// The setting options as given, before they are put together.
struct SettingWords {
  std::optional<WindowVariant> variant;
  std::optional<WindowStart> start;
  bool complement = false;
  const Protocol* protocol = nullptr;
  ModelArguments model;
  // --start and --complement are not counted, as they only refine --variant.
  int given = 0;  // how many of --variant and --protocol
};

// Puts the setting options together; an empty error and no setting when
// none was given.
std::optional<FrameSetting> BuildSetting(const SettingWords& words, bool& bitEntry,
                                         std::string& error) {
  // All model options together count as one choice. --variant with --protocol makes 2, --variant
  // with --model makes 1 + 1, and both are refused; otherwise the branch tested first below would
  // silently win.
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
    // A protocol for bit entry turns bit entry on even without --bits. The reference carries this
    // back to the caller's options, and it must be set before the setting is built from it.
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
  // The error is still empty here, which is how the caller tells "no setting given" from a
  // failure.
  if (!words.model.Any()) return std::nullopt;
  // An algorithm beside the CRCs, by its name or alias.
  if (words.model.name && !words.model.width && !words.model.poly && !words.model.init &&
      !words.model.xorout && !words.model.refin && !words.model.refout) {
    if (const AlgorithmModel* algorithm = FindAlgorithm(*words.model.name)) {
      return AlgorithmFrameSetting(*algorithm, bitEntry, error);
    }
  }
  // Also reached by a name that is no algorithm's, and by a name given along with parameters.
  const ModelChoice choice = ChooseModel(words.model);
  if (!choice.model) {
    error = choice.error;
    return std::nullopt;
  }
  return ModelFrameSetting(*choice.model, bitEntry, error);
}

}  // namespace

ParsedCommand ReadCommandOptions(Command command, const GivenOptions& given) {
  ParsedCommand parsed;
  CommandOptions& options = parsed.options;
  options.command = command;
  // Returns a copy of parsed with the message set; options read before the mistake stay filled in,
  // so callers look at error first.
  auto fail = [&parsed](std::string message) {
    parsed.error = std::move(message);
    return parsed;
  };
  options.frames = given.operands;
  options.bitEntry = given.Has("--bits");
  options.json = given.Has("--json");
  options.settingsOnly = given.Has("--settings-only");

  SettingWords words;
  if (const std::optional<std::string> value = given.Value("--variant")) {
    words.variant = VariantNamed(*value);
    if (!words.variant) {
      return fail("variant " + JsonQuote(*value) +
                  " is not reverse-crc16, reverse-ccitt, forward-ccitt or forward-crc16");
    }
    ++words.given;
  }
  if (const std::optional<std::string> value = given.Value("--start")) {
    const std::optional<Start> start = ParseStart(*value);
    if (!start) return fail("start value " + JsonQuote(*value) + " is not 0000, FFFF or 3791");
    words.start = ToWindowStart(*start);
  }
  words.complement = given.Has("--complement");
  if (const std::optional<std::string> value = given.Value("--protocol")) {
    words.protocol = FindProtocol(*value);
    if (words.protocol == nullptr) {
      return fail("protocol " + JsonQuote(*value) +
                  " is not known; 'vantrel-crc protocols' lists them");
    }
    ++words.given;
  }
  words.model = ModelArgumentsFrom(given);

  options.setting = BuildSetting(words, options.bitEntry, parsed.error);
  // Has to come before the append test, whose general message would otherwise replace the precise
  // one from BuildSetting.
  if (!parsed.error.empty()) return parsed;
  if (command == Command::Append && !options.setting) {
    return fail("append needs a setting: --variant, --protocol or --model");
  }
  if (options.setting && options.settingsOnly) {
    return fail("--settings-only applies only to check without a setting");
  }
  if (const std::optional<std::string> value = given.Value("--sent")) {
    const std::optional<SentOrder> order = SentOrderNamed(*value);
    if (!order) return fail("--sent takes lsb-first or msb-first, not " + JsonQuote(*value));
    if (!options.setting) return fail("--sent needs a setting: --variant, --protocol or --model");
    // Written over the finished setting, so --sent wins over the order the setting came with.
    options.setting->sent = order;
  }
  if (std::string conflict = ByteEntryConflict(given); !conflict.empty()) {
    return fail(std::move(conflict));
  }
  return parsed;
}

}  // namespace vantrel::cli
