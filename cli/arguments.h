// The command line of vantrel-crc, read by hand.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/crc/crc_model.h"
#include "engine/frames/checksum.h"
#include "option_reader.h"
#include "settings.h"

namespace vantrel::cli {

struct Options {
  Settings settings;
  std::optional<CrcModel> model;              // --model or a model's parameters: its one result
  const AlgorithmModel* algorithm = nullptr;  // --model naming an algorithm beside the CRCs
  bool json = false;
  bool tsv = false;  // one tab-separated line per entry
  bool help = false;
  bool version = false;
  std::vector<std::string> entries;  // empty: read entries from standard input
};

struct ParsedArguments {
  Options options;
  std::string error;  // empty when the command line is valid
};

// Puts the options of the entry forms together. The model options are
// those of model_options.h; --start and --complement choose among the
// window's results and do not go with them.
ParsedArguments EntryArguments(const GivenOptions& given);

// Reads the arguments (without the program name) of the entry forms.
// Options and entries may come in any order; "--" ends the options.
ParsedArguments ParseArguments(const std::vector<std::string>& args);

// Reads a start value: 0000, FFFF or 3791 in either case, with an optional
// trailing "h" or leading "0x" ("ffffh", "0x3791"), not both.
std::optional<Start> ParseStart(std::string_view value);

}  // namespace vantrel::cli
