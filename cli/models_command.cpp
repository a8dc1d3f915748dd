#include "models_command.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/crc/catalogue.h"
#include "json_text.h"
#include "model_options.h"
#include "usage_text.h"

namespace vantrel::cli {
namespace {

struct ModelsOptions {
  std::optional<int> width;
  bool json = false;
  bool help = false;
};

// Reads the command's options; returns the error text, empty when valid.
std::string ParseModelsOptions(const std::vector<std::string>& args, ModelsOptions& options) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--json") {
      options.json = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--width" || arg.starts_with("--width=")) {
      std::string value;
      if (arg == "--width") {
        if (i + 1 == args.size()) return "option --width needs a value";
        value = args[++i];
      } else {
        value = arg.substr(8);
      }
      const bool digits =
          !value.empty() && value.size() <= 3 &&
          std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
      const int width = digits ? std::stoi(value) : 0;
      if (width < 1 || width > kMaxCrcWidth) {
        return "--width " + JsonQuote(std::string_view(value)) +
               " is not a whole number from 1 to " + std::to_string(kMaxCrcWidth);
      }
      options.width = width;
    } else if (arg.starts_with("-")) {
      return "unknown option " + JsonQuote(std::string_view(arg)) + " for 'models'";
    } else {
      return "'models' takes no argument " + JsonQuote(std::string_view(arg));
    }
  }
  return {};
}

std::string Hex(CrcValue value, int width) { return FormatHex(value, HexDigits(width)); }

std::string JsonLine(const CrcModel& model) {
  std::string line = "{\"name\": " + JsonQuote(model.name) + ", \"aliases\": [";
  for (std::size_t i = 0; i < model.aliases.size(); ++i) {
    if (i > 0) line += ", ";
    line += JsonQuote(model.aliases[i]);
  }
  line += "], " + ModelJsonParameters(model);
  line += ", \"check\": \"" + Hex(model.check, model.width) + "\"";
  line += ", \"residue\": \"" + Hex(model.residue, model.width) + "\"}\n";
  return line;
}

// The table's columns: a header and one cell per model.
constexpr std::size_t kColumns = 10;
using Row = std::array<std::string, kColumns>;

Row TableRow(const CrcModel& model) {
  std::string aliases;
  for (const std::string_view alias : model.aliases) {
    if (!aliases.empty()) aliases += ", ";
    aliases += alias;
  }
  auto hex = [&model](CrcValue value) { return "0x" + Hex(value, model.width); };
  return {std::string(model.name),
          std::to_string(model.width),
          hex(model.poly),
          hex(model.init),
          model.refin ? "true" : "false",
          model.refout ? "true" : "false",
          hex(model.xorout),
          hex(model.check),
          hex(model.residue),
          aliases};
}

// Writes the rows as aligned columns, two blanks apart, with no blanks at
// the end of a line.
void WriteTable(std::ostream& out, const std::vector<Row>& rows) {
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
    line.erase(line.find_last_not_of(' ') + 1);
    out << line << '\n';
  }
}

}  // namespace

int RunModels(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  ModelsOptions options;
  const std::string error = ParseModelsOptions(args, options);
  if (!error.empty()) {
    err << "vantrel-crc: " << error << '\n' << UsageText();
    return 2;
  }
  if (options.help) {
    out << HelpText();
    return 0;
  }
  std::vector<const CrcModel*> shown;
  for (const CrcModel& model : CrcCatalogue()) {
    if (!options.width || model.width == *options.width) shown.push_back(&model);
  }
  if (options.json) {
    for (const CrcModel* model : shown) out << JsonLine(*model);
  } else if (shown.empty()) {
    out << "No catalogue model is " << *options.width << " bits wide.\n";
  } else {
    std::vector<Row> rows{{"Name", "Width", "Poly", "Init", "RefIn", "RefOut", "XorOut", "Check",
                           "Residue", "Aliases"}};
    for (const CrcModel* model : shown) rows.push_back(TableRow(*model));
    WriteTable(out, rows);
  }
  out.flush();
  if (!out) {
    err << "vantrel-crc: cannot write the output\n";
    return 1;
  }
  return 0;
}

}  // namespace vantrel::cli
