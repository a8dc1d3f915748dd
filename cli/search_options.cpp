#include "search_options.h"

#include <algorithm>
#include <charconv>

#include "command_table.h"
#include "json_text.h"

namespace vantrel::cli {
namespace {

// A decimal count from 0 to max; nullopt for anything else.
std::optional<int> ParseCount(std::string_view text, int max) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0 ||
      value > max) {
    return std::nullopt;
  }
  return value;
}

std::optional<bool> ParseBool(std::string_view text) {
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  return std::nullopt;
}

constexpr const char kSearchHelp[] =
    "\n"
    "Search: the CRC of an unknown protocol, from frames that carry it\n"
    "  vantrel-crc search --width N [--bits] [--json] [--known LIST] [--skip K]\n"
    "                     [--code LANG] [FRAME ...]\n"
    "\n"
    "Each FRAME ends with its CRC as sent: N/8 bytes (rounded up), or N bits with\n"
    "--bits; with no FRAME, one frame per line is read from standard input, and\n"
    "blanks and tabs inside a frame are dropped. The search finds every poly,\n"
    "init, refin, refout and xorout of width N (1 to 64) that gives every\n"
    "frame's CRC, with the CRC's bytes (bits) in either order, and names the\n"
    "catalogue model where one applies.\n";

constexpr const char kSearchHelpAfter[] =
    "\n"
    "Widths up to 16 may try every poly; wider ones take the poly from the\n"
    "frames, and need two frames of one length or three of different lengths\n"
    "(four or more are best). Frames of one length cannot tell init from xorout:\n"
    "the search shows the family. When nothing fits it says what it tried and\n"
    "the likely causes. Exit status: 0 when a CRC fits, 1 when none does, 2 for\n"
    "a usage error.\n"
    "\n"
    "  $ vantrel-crc search --width 16 \"30 00 02 A8\" \"50 00 57 CD\" \\\n"
    "        \"93 70 01 02 03 04 04 8E 25\" \"02 00 A4 04 00 07 EA F8\"\n"
    "  Width 16, 4 frames of 3 lengths: 2 solutions.\n"
    "    name                      poly  init  refin  refout  xorout  check  sent\n"
    "    CRC-16/ISO-IEC-14443-3-A  1021  C6C6  true   true    0000    BF05   lsb-first\n"
    "    -                         1021  36D9  true   true    F80F    BF05   lsb-first\n"
    "  Check with: vantrel-crc check --model CRC-16/ISO-IEC-14443-3-A FRAME...\n"
    "  ...\n"
    "  $ vantrel-crc check --model CRC-16/ISO-IEC-14443-3-A \"E0 50 BC A5\"\n"
    "  right  E050 BCA5\n";

}  // namespace

namespace {

// The section, with -h, --help among the options when it stands alone as
// the help of "search --help".
std::string SearchSection(bool alone) {
  std::vector<const OptionSpec*> options = SearchOptionSpecs();
  if (!alone) {
    std::erase_if(options, [](const OptionSpec* option) { return option->name == "--help"; });
  }
  return kSearchHelp + OptionLines(options, 15) + kSearchHelpAfter;
}

}  // namespace

std::string SearchHelpText() { return SearchSection(false); }

std::string SearchCommandHelp() { return SearchSection(true); }

std::string ParseKnown(std::string_view text, KnownParameters& known) {
  std::vector<std::string_view> given;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    const std::size_t equals = item.find('=');
    if (equals == std::string_view::npos) {
      return "--known takes NAME=VALUE items, not " + JsonQuote(item);
    }
    const std::string_view name = item.substr(0, equals);
    const std::string_view value = item.substr(equals + 1);
    if (std::find(given.begin(), given.end(), name) != given.end()) {
      return "--known gives " + std::string(name) + " twice";
    }
    given.push_back(name);
    if (name == "refin" || name == "refout") {
      const std::optional<bool> flag = ParseBool(value);
      if (!flag) return "--known " + std::string(name) + " must be true or false";
      (name == "refin" ? known.refin : known.refout) = flag;
      continue;
    }
    std::optional<CrcValue>* slot = name == "poly"     ? &known.poly
                                    : name == "init"   ? &known.init
                                    : name == "xorout" ? &known.xorout
                                                       : nullptr;
    if (slot == nullptr) {
      return "--known has no parameter " + JsonQuote(name) + " (poly, init, refin, refout, xorout)";
    }
    const std::optional<CrcValue> number = ParseHex(value);
    if (!number) return "--known " + std::string(name) + " must be a hex value";
    *slot = number;
  }
  return "";
}

ParsedSearch ReadSearchOptions(const GivenOptions& given) {
  ParsedSearch parsed;
  SearchOptions& options = parsed.options;
  auto fail = [&parsed](std::string message) {
    parsed.error = "search: " + std::move(message);
    return parsed;
  };
  options.frames = given.operands;
  options.bits = given.Has("--bits");
  options.json = given.Has("--json");
  options.code = given.Has("--code");
  if (options.json && options.code) return fail("--code writes code, not JSON: give one of them");
  const std::optional<std::string> width = given.Value("--width");
  if (!width) return fail("--width N is needed");
  const std::optional<int> count = ParseCount(*width, kMaxSearchWidth);
  if (!count || *count < 1) {
    return fail("width " + JsonQuote(*width) + " is not 1 to " + std::to_string(kMaxSearchWidth));
  }
  options.width = *count;
  if (const std::optional<std::string> text = given.Value("--skip")) {
    const std::optional<int> skip = ParseCount(*text, 1 << 20);
    if (!skip) return fail("--skip " + JsonQuote(*text) + " is not a count");
    options.skip = *skip;
  }
  if (const std::optional<std::string> text = given.Value("--known")) {
    const std::string error = ParseKnown(*text, options.known);
    if (!error.empty()) return fail(error);
  }
  return parsed;
}

}  // namespace vantrel::cli
