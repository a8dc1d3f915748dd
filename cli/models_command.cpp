// vantrel-crc models [--width N] [--json]: the catalogue of CRC models with
// every parameter, check value, residue and alias, then the algorithms
// beside the CRCs, each with its kind.
#include "command_runs.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/crc/catalogue.h"
#include "engine/frames/checksum.h"
#include "json_text.h"
#include "model_options.h"

namespace vantrel::cli {
namespace {

// Reads the width the catalogue is cut to, if one was given; the error
// text, empty when valid.
std::string ReadWidth(const GivenOptions& given, std::optional<int>& width) {
  // With no --width the caller's width stays unset, which RunModels takes as no filter at all.
  const std::optional<std::string> value = given.Value("--width");
  if (!value) return {};
  // The limit of three characters keeps std::stoi within the range of int. It also counts leading
  // zeros: "016" reads as 16, while "0016" is refused.
  const bool digits =
      !value->empty() && value->size() <= 3 &&
      std::all_of(value->begin(), value->end(), [](char c) { return c >= '0' && c <= '9'; });
  // Text that is not a short run of digits becomes 0, which the range check below refuses, so one
  // message serves both cases.
  const int number = digits ? std::stoi(*value) : 0;
  if (number < 1 || number > kMaxCrcWidth) {
    return "--width " + JsonQuote(std::string_view(*value)) + " is not a whole number from 1 to " +
           std::to_string(kMaxCrcWidth);
  }
  width = number;
  return {};
}

std::string Hex(CrcValue value, int width) { return FormatHex(value, HexDigits(width)); }

// Each record is a whole object ending in a line break, with no array around the records, so a
// reader can take the output line by line. ModelJsonParameters gives bare members without braces
// or outer commas, which is why the separators are written here.
std::string JsonLine(const CrcModel& model) {
  std::string line = "{\"name\": " + JsonQuote(model.name) + ", \"kind\": \"crc\", \"aliases\": [";
  for (std::size_t i = 0; i < model.aliases.size(); ++i) {
    if (i > 0) line += ", ";
    line += JsonQuote(model.aliases[i]);
  }
  line += "], " + ModelJsonParameters(model);
  line += ", \"check\": \"" + Hex(model.check, model.width) + "\"";
  line += ", \"residue\": \"" + Hex(model.residue, model.width) + "\"";
  // The view points into a temporary string that lives until the end of this statement, long
  // enough for JsonQuote to read it.
  line += ", \"options\": " + JsonQuote(std::string_view(ModelAsOptions(model))) + "}\n";
  return line;
}

// An algorithm: its name, kind, aliases, width and check value; it has no
// CRC parameters.
std::string JsonLine(const AlgorithmModel& a) {
  std::string line = "{\"name\": " + JsonQuote(a.name) +
                     ", \"kind\": " + JsonQuote(KindName(a.kind)) + ", \"aliases\": [";
  for (std::size_t i = 0; i < a.aliases.size(); ++i) {
    if (i > 0) line += ", ";
    line += JsonQuote(a.aliases[i]);
  }
  // The check value is computed on the spot by Checksum, where the CRC overload takes it from the
  // model's own field.
  return line + "], \"width\": " + std::to_string(a.width) + ", \"check\": \"" +
         Hex(Checksum(a).Check(), a.width) +
         "\", \"options\": " + JsonQuote("--model " + std::string(a.name)) + "}\n";
}

// The table's columns: a header and one cell per model.
constexpr std::size_t kColumns = 12;
using Row = std::array<std::string, kColumns>;

// An empty list gives an empty string, which leaves the last table cell blank.
std::string Aliases(std::span<const std::string_view> names) {
  std::string aliases;
  for (const std::string_view alias : names) {
    if (!aliases.empty()) aliases += ", ";
    aliases += alias;
  }
  return aliases;
}

// The cells must keep the order of the header row in RunModels, since only their position ties
// them to a column. A dash fills the five CRC parameters and the residue.
Row TableRow(const AlgorithmModel& a) {
  return {std::string(a.name),
          std::string(KindName(a.kind)),
          std::to_string(a.width),
          "-",
          "-",
          "-",
          "-",
          "-",
          "0x" + Hex(Checksum(a).Check(), a.width),
          "-",
          "--model " + std::string(a.name),
          Aliases(a.aliases)};
}

// Same column order as the overload above. The lambda fixes the model's width, so every hex cell
// of the row is formatted for that width.
Row TableRow(const CrcModel& model) {
  auto hex = [&model](CrcValue value) { return "0x" + Hex(value, model.width); };
  return {std::string(model.name),
          "crc",
          std::to_string(model.width),
          hex(model.poly),
          hex(model.init),
          model.refin ? "true" : "false",
          model.refout ? "true" : "false",
          hex(model.xorout),
          hex(model.check),
          hex(model.residue),
          ModelAsOptions(model),
          Aliases(model.aliases)};
}

// Writes the rows as aligned columns, two blanks apart, with no blanks at
// the end of a line.
void WriteTable(std::ostream& out, const std::vector<Row>& rows) {
  // A first pass finds the longest cell of each column, the header's included, because padding can
  // only be written once all rows are known. Sizes are in bytes, so columns line up as long as
  // each character takes one byte.
  std::array<std::size_t, kColumns> widths{};
  for (const Row& row : rows) {
    for (std::size_t c = 0; c < kColumns; ++c) widths[c] = std::max(widths[c], row[c].size());
  }
  for (const Row& row : rows) {
    std::string line;
    for (std::size_t c = 0; c < kColumns; ++c) {
      if (c > 0) line += "  ";
      line += row[c];
      if (c + 1 < kColumns) line.append(widths[c] - row[c].size(), ' ');
    }
    // A model without aliases ends in the padding of Options and the separator, which this cuts
    // off. For an all-blank line the search gives npos, and npos + 1 is 0, so the whole line goes.
    line.erase(line.find_last_not_of(' ') + 1);
    out << line << '\n';
  }
}

}  // namespace

int RunModels(const CommandLine& line) {
  std::optional<int> width;
  const std::string error = ReadWidth(line.given, width);
  if (!error.empty()) return UsageError(line, error);
  const bool json = line.given.Has("--json");
  std::ostream& out = line.out;
  // Pointers into the catalogue, used after this loop, so the catalogue's storage must outlive it.
  std::vector<const CrcModel*> shown;
  for (const CrcModel& model : CrcCatalogue()) {
    if (!width || model.width == *width) shown.push_back(&model);
  }
  std::vector<const AlgorithmModel*> algorithms;
  for (const AlgorithmModel& a : ChecksumAlgorithms()) {
    if (!width || a.width == *width) algorithms.push_back(&a);
  }
  // With --json a width that matches nothing writes no line at all; the sentence below belongs to
  // the table form. The status is 0 in both.
  if (json) {
    for (const CrcModel* model : shown) out << JsonLine(*model);
    for (const AlgorithmModel* a : algorithms) out << JsonLine(*a);
  } else if (shown.empty() && algorithms.empty()) {
    // Reading *width relies on the catalogues not being empty: without a filter every entry is
    // kept, so both lists are empty only when a width was given.
    out << "No catalogue model is " << *width << " bits wide.\n";
  } else {
    std::vector<Row> rows{{"Name", "Kind", "Width", "Poly", "Init", "RefIn", "RefOut", "XorOut",
                           "Check", "Residue", "Options", "Aliases"}};
    for (const CrcModel* model : shown) rows.push_back(TableRow(*model));
    for (const AlgorithmModel* a : algorithms) rows.push_back(TableRow(*a));
    WriteTable(out, rows);
  }
  return 0;
}

}  // namespace vantrel::cli
