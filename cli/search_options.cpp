/*
 * Turns the command line of a search into a SearchOptions value or one error message, and puts its
 * help text together. ReadSearchOptions copies the plain flags, then reads the options that take a
 * value one after another and stops at the first bad one, so a caller has to look at error before
 * it uses options. The width is read before the known parameters because their size is checked
 * against it. Both help functions go through SearchSection, which sets generated option lines
 * between two fixed texts.
 */
#include "search_options.h"

#include <algorithm>
#include <charconv>

#include "command_table.h"
#include "engine/ascii_text.h"
#include "engine/codegen/code_request.h"
#include "json_text.h"

namespace vantrel::cli {
namespace {

// A decimal count from 0 to max; nullopt for anything else.
std::optional<int> ParseCount(std::string_view text, int max) {
  // std::from_chars takes no leading blank or plus sign and stops at the first character that is
  // no digit, so the text counts as a number only when end reaches its end: "16x" stops at the x
  // and is refused. "-1" does parse and falls to the test for value < 0; a number too large for
  // int comes back as an error.
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0 ||
      value > max) {
    return std::nullopt;
  }
  return value;
}

// true, false, 1 or 0, in any case.
std::optional<bool> ParseBool(std::string_view text) {
  if (EqualsIgnoringCase(text, "true") || text == "1") return true;
  if (EqualsIgnoringCase(text, "false") || text == "0") return false;
  return std::nullopt;
}

// The first half of the section, up to the generated option lines. The limits in it (256 frames,
// 4096 bytes, widths 1 to 64) are typed out, not built from the constants, so a changed constant
// needs a changed text.
constexpr const char kSearchHelp[] =
    "\n"
    "Search: the check of an unknown protocol, from frames that carry it\n"
    "  vantrel-crc search [--width N] [--bits] [--json] [--known LIST]\n"
    "                     [--skip K | --range auto] [--trailer K] [--code LANG]\n"
    "                     [FRAME ...]\n"
    "\n"
    "Each FRAME ends with its check as sent: a check of width N travels\n"
    "right-aligned in N/8 bytes (rounded up), or N bits with --bits; with no\n"
    "FRAME, one frame per line is read from standard input (at most 256 frames\n"
    "of 4096 bytes), and blanks and tabs inside a frame are dropped. With\n"
    "--width the search finds every poly, init, refin, refout and xorout of\n"
    "width N (1 to 64) that gives every frame's CRC, with the CRC's bytes\n"
    "(bits) in either order, names the catalogue model where one applies, and\n"
    "tries the algorithms of that width beside the CRCs (XOR-8/BCC, SUM-8,\n"
    "SUM-16, SUM-32, LRC-8, SUM-8/ONES, INTERNET-16, FLETCHER-16, FLETCHER-32,\n"
    "ADLER-32). Without --width it tries every width and every algorithm in\n"
    "one run and reports every fit by width. Each answer comes with the odds\n"
    "of a chance fit, marked \"likely chance\" where chance alone would give a\n"
    "fit more often than 1 in 1000.\n";

// The second half, after the option lines. Its exit statuses 0, 1 and 3 are the ones RunSearch
// returns as kFound, kNothing and kOpen, and 2 is a usage error; they have to change together.
constexpr const char kSearchHelpAfter[] =
    "\n"
    "Widths up to 16 try every poly where the frames leave too many; wider\n"
    "ones take the poly from the frames, and need two frames of one length or\n"
    "three of different lengths (four or more are best). Frames of one length\n"
    "cannot tell init from xorout: the search shows the family, and under a\n"
    "poly with the factor (x+1)^k the forms no frame can tell apart. When\n"
    "nothing fits it says what it tried and the likely causes. Exit status: 0\n"
    "when something fits, 1 when nothing does or the frames cannot be read, 2\n"
    "for a usage error, 3 when too few frames leave it open.\n"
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
    "  right  E050 BCA5\n"
    "\n"
    "Frames with a BCC, the width unknown:\n"
    "  $ vantrel-crc search A54DCA18251F 30BB1D6D132CDED6CC 237B2ED91E3F8E \\\n"
    "        721FCB1971174494D6493CAA 9D5C3460BE31201E694D\n"
    "  ...\n"
    "    XOR-8 (BCC), xor, check 31, sent msb-first.\n"
    "    Check with: vantrel-crc check --model XOR-8 FRAME...\n"
    "\n"
    "Frames whose CRC leaves out a sync byte 7E:\n"
    "  $ vantrel-crc search --width 16 --range auto 7E7942BDF2634E \\\n"
    "        7E2106F0847762F03F89 7EF3CB4D764D5ABD 7EC7072051159A0F89F2C6736F\n"
    "  Covered: from byte 1 of each frame to the check.\n"
    "  The frames share their first 1 byte: ...\n"
    "    From byte 2 on, the same CRC is CRC-16/KERMIT (init 0000).\n";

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
  // The names seen so far, to refuse a second value for one. They are views into the caller's
  // text, which outlives this call.
  std::vector<std::string_view> given;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    // With no comma left, substr takes the rest as the last item: "poly=1021,refin=1" gives
    // "poly=1021", then "refin=1", then an empty text that ends the loop. A comma at the very end
    // adds no item, but ",," leaves an empty one, which fails for want of an equals sign.
    const std::string_view item = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    const std::size_t equals = item.find('=');
    if (equals == std::string_view::npos) {
      return "--known takes NAME=VALUE items, not " + JsonQuote(item);
    }
    const std::string_view name = item.substr(0, equals);
    const std::string_view value = item.substr(equals + 1);
    // A repeat is an error even when both values agree. Names are compared as typed, so "Poly" is
    // not poly and ends as an unknown parameter.
    if (std::find(given.begin(), given.end(), name) != given.end()) {
      return "--known gives " + std::string(name) + " twice";
    }
    given.push_back(name);
    // Items before a bad one have already been stored in known by the time an error is returned.
    if (name == "refin" || name == "refout") {
      const std::optional<bool> flag = ParseBool(value);
      if (!flag) return "--known " + std::string(name) + " must be true or false (or 1 or 0)";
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
    // The x^0 term is bit 0: 1021 ends in 1 and passes, 1020 does not. Whether the value fits the
    // width is left to ReadSearchOptions, which knows the width.
    if (name == "poly" && (*number & 1) == 0) {
      return "--known poly " + JsonQuote(value) + " must be odd (have its x^0 term)";
    }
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
  std::string traceError;
  options.trace = ReadTraceSource(given, traceError);
  if (!traceError.empty()) return fail(traceError);
  options.code = given.Has("--code");
  // The language is checked before any frame is read, so that a wrong one
  // is a usage error whatever the frames hold.
  if (const std::optional<std::string> lang = given.Value("--code");
      lang && !codegen::ParseLanguage(*lang)) {
    parsed.error = "--code " + JsonQuote(std::string_view(*lang)) +
                   " is not one of c, python, verilog and vhdl";
    return parsed;
  }
  if (options.json && options.code) return fail("--code writes code, not JSON: give one of them");
  if (const std::optional<std::string> width = given.Value("--width")) {
    // ParseCount allows 0, but a width of 0 stands for every width in SearchOptions, so a typed 0
    // has to be refused here.
    const std::optional<int> count = ParseCount(*width, kMaxSearchWidth);
    if (!count || *count < 1) {
      return fail("width " + JsonQuote(*width) + " is not 1 to " + std::to_string(kMaxSearchWidth));
    }
    options.width = *count;
  }
  if (const std::optional<std::string> text = given.Value("--trailer")) {
    const std::optional<int> trailer = ParseCount(*text, kMaxTrailer);
    if (!trailer) {
      return fail("--trailer " + JsonQuote(*text) + " is not 0 to " + std::to_string(kMaxTrailer));
    }
    options.trailer = *trailer;
  }
  if (const std::optional<std::string> text = given.Value("--range")) {
    if (!EqualsIgnoringCase(*text, "auto")) {
      return fail("--range takes auto, not " + JsonQuote(*text));
    }
    options.rangeAuto = true;
    // --trailer may go with --range auto, but --skip sets the very start that the range search
    // looks for.
    if (given.Has("--skip")) return fail("--range auto finds the start itself: leave out --skip");
  }
  if (const std::optional<std::string> text = given.Value("--skip")) {
    const std::optional<int> skip = ParseCount(*text, 1 << 20);
    if (!skip) return fail("--skip " + JsonQuote(*text) + " is not a count");
    options.skip = *skip;
  }
  if (const std::optional<std::string> text = given.Value("--known")) {
    const std::string error = ParseKnown(*text, options.known);
    if (!error.empty()) return fail(error);
    const KnownParameters& k = options.known;
    // Without a width there is nothing to measure these values against. A known refin or refout
    // has no size, so it is accepted with the width left open.
    if (options.width == 0 && (k.poly || k.init || k.xorout)) {
      return fail("a known poly, init or xorout needs --width");
    }
    // The mask has the low width bits set, and a value with a bit above them is refused: at width
    // 16, 11021 & ~FFFF leaves 10000, so a poly written with its x^16 term does not pass. With
    // width 0 the mask is computed but not used.
    const CrcValue mask = CrcMask(options.width);
    if (options.width > 0 && ((k.poly && *k.poly & ~mask) || (k.init && *k.init & ~mask) ||
                              (k.xorout && *k.xorout & ~mask))) {
      return fail("a known poly, init or xorout is wider than the width");
    }
  }
  return parsed;
}

}  // namespace vantrel::cli
