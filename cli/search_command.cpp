// vantrel-crc search: finds the CRC parameters of frames that carry their
// CRC, from the arguments or from standard input.
#include "command_runs.h"

#include <optional>

#include "json_text.h"
#include "search_options.h"
#include "search_output.h"

namespace vantrel::cli {
namespace {

// Hex digit pairs into bytes, or 0 and 1 into bits; nullopt with a reason.
std::optional<std::vector<std::uint8_t>> FrameValues(const std::string& text, bool bits,
                                                     std::string& why) {
  std::vector<std::uint8_t> values;
  if (bits) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '0' && text[i] != '1') {
        why = "character " + JsonQuote(text.substr(i, 1)) + " at position " +
              std::to_string(i + 1) + " is not a bit";
        return std::nullopt;
      }
      values.push_back(static_cast<std::uint8_t>(text[i] - '0'));
    }
    return values;
  }
  if (text.size() % 2 != 0) {
    why = "an odd number of hex digits is not whole bytes";
    return std::nullopt;
  }
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const std::optional<CrcValue> byte = ParseHex(std::string_view(text).substr(i, 2));
    if (!byte || text[i] == 'x' || text[i + 1] == 'x' || text[i] == 'X' || text[i + 1] == 'X') {
      why = "characters " + JsonQuote(text.substr(i, 2)) + " at position " + std::to_string(i + 1) +
            " are not a hex byte";
      return std::nullopt;
    }
    values.push_back(static_cast<std::uint8_t>(*byte));
  }
  return values;
}

// The frames from the arguments, or one per line of standard input (blank
// lines skipped, blanks and tabs dropped); nullopt with a reason when the
// input cannot be read or holds too many or too long frames.
std::optional<std::vector<std::string>> FrameTexts(const SearchOptions& options, ByteSource& in,
                                                   std::string& why) {
  std::vector<std::string> texts;
  if (!options.frames.empty()) {
    for (const std::string& frame : options.frames) texts.push_back(DropBlanks(frame));
    return texts;
  }
  const std::size_t longest = kMaxSearchFrameBytes * (options.bits ? 8 : 2);
  FrameReader reader(in, longest);
  FrameLine line;
  while (reader.Next(line)) {
    if (texts.size() == kMaxSearchFrames) {
      why = "at most " + std::to_string(kMaxSearchFrames) + " frames can be searched at once";
      return std::nullopt;
    }
    if (line.cut) {
      why = "line " + std::to_string(line.number) + ": a frame of " + std::to_string(line.length) +
            " characters is longer than a search takes (" + std::to_string(longest) + ")";
      return std::nullopt;
    }
    texts.emplace_back(line.text);
  }
  if (reader.ReadError()) {
    why = "cannot read the input: " + *reader.ReadError();
    return std::nullopt;
  }
  return texts;
}

}  // namespace

int RunSearch(const CommandLine& line) {
  const ParsedSearch parsed = ReadSearchOptions(line.given);
  if (!parsed.error.empty()) return UsageError(line, parsed.error);
  const SearchOptions& options = parsed.options;
  ByteSource& in = line.in;
  std::ostream& out = line.out;
  std::ostream& err = line.err;

  SearchQuery query;
  query.width = options.width;
  query.bits = options.bits;
  query.skip = options.skip;
  query.known = options.known;
  std::string unread;
  const std::optional<std::vector<std::string>> read = FrameTexts(options, in, unread);
  if (!read) {
    err << "vantrel-crc: search: " << unread << '\n';
    return 1;
  }
  const std::vector<std::string>& texts = *read;
  for (std::size_t i = 0; i < texts.size() && i < kMaxSearchFrames; ++i) {
    std::string why;
    std::optional<std::vector<std::uint8_t>> values = FrameValues(texts[i], options.bits, why);
    if (!values) {
      err << "vantrel-crc: search: frame " << i + 1 << ": " << why << '\n';
      return 1;
    }
    query.frames.push_back(std::move(*values));
  }
  if (texts.size() > kMaxSearchFrames) query.frames.push_back({});
  if (const std::optional<std::string> problem = SearchProblem(query)) {
    err << "vantrel-crc: search: " << *problem << '\n';
    return 1;
  }

  const SearchReport report = SearchCrc(query);
  if (options.json) {
    WriteSearchJson(out, report, texts);
  } else {
    WriteSearchReport(out, report);
  }
  out.flush();
  if (!out) return 1;  // the run says the output could not be written
  if (!report.Found()) {
    err << "vantrel-crc: search: no CRC of width " << query.width << " fits the frames\n";
    return 1;
  }
  return 0;
}

}  // namespace vantrel::cli
