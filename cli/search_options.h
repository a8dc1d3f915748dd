// The command line of "vantrel-crc search": the width, the frame form, the
// parameters already known and the bytes the CRC leaves out.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/search/crc_search.h"
#include "option_reader.h"

namespace vantrel::cli {

struct SearchOptions {
  int width = 0;  // 0: every width 1 to 64 and every algorithm
  bool bits = false;
  bool json = false;
  bool code = false;  // --code LANG: the first solution's code instead of the report
  int skip = 0;
  int trailer = 0;         // --trailer K: bytes (bits) after the check
  bool rangeAuto = false;  // --range auto: find the covered range
  KnownParameters known;
  std::vector<std::string> frames;  // empty: read frames from standard input
};

struct ParsedSearch {
  SearchOptions options;
  std::string error;  // empty when the command line is valid
};

// Puts the options of search together.
ParsedSearch ReadSearchOptions(const GivenOptions& given);

// Reads "poly=P,init=I,refin=B,refout=B,xorout=X" (any subset, any order;
// hex values with an optional 0x, booleans true, false, 1 or 0 in any
// case) into known; an error message, or empty. A known poly must be odd.
std::string ParseKnown(std::string_view text, KnownParameters& known);

// The search's section of --help, with a worked example.
std::string SearchHelpText();

// The same section as "search --help" prints it, with its -h, --help.
std::string SearchCommandHelp();

}  // namespace vantrel::cli
