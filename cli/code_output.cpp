/*
 * Turns a CRC model and the command line's options into source code, delivered as plain text, as
 * files in a folder or as JSON. WriteCodeFor runs the steps in order: ReadRequest checks the
 * options and fills the request, the code writer makes the files in memory, WriteFiles stores them
 * if a folder is named, and CodeJson describes the result if asked. A usage error therefore comes
 * before anything is written, while a failed write can leave earlier files behind.
 */
#include "code_output.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/codegen/code_writer.h"
#include "json_text.h"
#include "model_options.h"

namespace vantrel::cli {
namespace {

using codegen::CodeFile;
using codegen::CodeRequest;
using codegen::Language;

// The request the options make for the model, or the one-line reason for
// a usage error.
std::optional<CodeRequest> ReadRequest(const GivenOptions& given, const CrcModel& model,
                                       std::string_view option, std::string& error) {
  CodeRequest request;
  request.model = model;
  const std::optional<std::string> lang = given.Value(option);
  if (!lang) {
    error = "code needs " + std::string(option) + " c, python, verilog or vhdl";
    return std::nullopt;
  }
  const std::optional<Language> language = codegen::ParseLanguage(*lang);
  if (!language) {
    error = std::string(option) + " " + JsonQuote(std::string_view(*lang)) +
            " is not one of c, python, verilog and vhdl";
    return std::nullopt;
  }
  request.language = *language;
  // The language is settled first because it decides which of --style and --data-width is allowed.
  const bool hardware = *language == Language::kVerilog || *language == Language::kVhdl;
  if (const std::optional<std::string> style = given.Value("--style")) {
    if (hardware) {
      error = "--style is for --lang c and python; Verilog and VHDL take --data-width";
      return std::nullopt;
    }
    const std::optional<codegen::Style> parsed = codegen::ParseStyle(*style);
    if (!parsed) {
      error = "--style " + JsonQuote(std::string_view(*style)) +
              " is not one of bitwise, table and slice8";
      return std::nullopt;
    }
    request.style = *parsed;
  }
  if (const std::optional<std::string> width = given.Value("--data-width")) {
    if (!hardware) {
      error = "--data-width is for --lang verilog and vhdl";
      return std::nullopt;
    }
    const std::optional<int> bits = SmallNumber(*width);
    if (!bits || *bits < 1 || *bits > codegen::kMaxDataWidth) {
      error = "--data-width " + JsonQuote(std::string_view(*width)) +
              " is not a whole number from 1 to 64";
      return std::nullopt;
    }
    request.dataWidth = *bits;
  }
  if (const std::optional<std::string> name = given.Value("--name")) request.prefix = *name;
  // Without a folder, C comes as one header of static inline functions.
  request.headerOnly = *language == Language::kC && !given.Has("--output");
  // Asked last, since it judges the finished request, with the model, prefix and widths all in
  // place.
  if (const std::optional<std::string> refusal = codegen::CodeRefusal(request)) {
    error = *refusal;
    return std::nullopt;
  }
  return request;
}

// Writes the files into the folder (made if missing); the paths written,
// or nullopt with the reason.
std::optional<std::vector<std::string>> WriteFiles(const std::string& folder,
                                                   const std::vector<CodeFile>& files,
                                                   std::string& why) {
  // The error_code overload reports failure without throwing, and a folder that already exists is
  // no error.
  std::error_code code;
  std::filesystem::create_directories(folder, code);
  if (code) {
    why = "cannot make the folder " + folder + ": " + code.message();
    return std::nullopt;
  }
  std::vector<std::string> paths;
  for (const CodeFile& file : files) {
    const std::string path = (std::filesystem::path(folder) / file.name).string();
    // Binary mode keeps line ends the same on every platform; a file of the same name is replaced.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << file.text;
    // Closing before the test matters: buffered text may reach the disk only now, so a full disk
    // could otherwise go unnoticed.
    out.close();
    if (!out) {
      why = "cannot write " + path;
      return std::nullopt;
    }
    paths.push_back(path);
  }
  return paths;
}

}  // namespace

// Takes digits only, so signs and spaces are refused. The limit of three characters keeps the
// value at 999 or less, which cannot overflow: "064" runs through 0 and 6 to 64, but "0064" is
// refused.
std::optional<int> SmallNumber(std::string_view text) {
  if (text.empty() || text.size() > 3) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

int WriteCodeFor(const CommandLine& line, const CrcModel& model, std::string_view option) {
  std::string error;
  const std::optional<CodeRequest> request = ReadRequest(line.given, model, option, error);
  if (!request) return UsageError(line, error);
  const std::vector<CodeFile> files = codegen::WriteCode(*request);
  const std::optional<std::string> folder = line.given.Value("--output");
  std::vector<std::string> paths;
  if (folder) {
    std::string why;
    std::optional<std::vector<std::string>> written = WriteFiles(*folder, files, why);
    if (!written) {
      line.err << "vantrel-crc: " << line.command.name << ": " << why << '\n';
      return 1;
    }
    paths = std::move(*written);
  }
  // JSON goes to standard output with or without a folder. With a folder and no --json, nothing is
  // printed there.
  if (line.given.Has("--json")) {
    line.out << CodeJson(*request, files, paths) << '\n';
  } else if (!folder) {
    line.out << files.front().text;
  }
  // The flush brings out a pending write error, so that the stream's state gives the right exit
  // status.
  line.out.flush();
  return line.out ? 0 : 1;
}

std::string CodeJson(const codegen::CodeRequest& request,
                     const std::vector<codegen::CodeFile>& files,
                     const std::vector<std::string>& paths) {
  using codegen::Language;
  const CrcModel& m = request.model;
  const bool hardware =
      request.language == Language::kVerilog || request.language == Language::kVhdl;
  std::string text =
      "{" + ModelJsonFields(m) + ", \"check\": \"" + FormatHex(m.check, HexDigits(m.width)) +
      "\", \"options\": " + JsonQuote(std::string_view(ModelAsOptions(m))) + ", \"language\": \"" +
      std::string(codegen::LanguageName(request.language)) + "\", \"style\": ";
  // Both "style" and "data_width" are present for each language, with null for the one that does
  // not apply.
  text += hardware ? "null" : "\"" + std::string(codegen::StyleName(request.style)) + "\"";
  text += ", \"data_width\": ";
  text += hardware ? std::to_string(request.dataWidth) : "null";
  // An empty prefix stands for the default name, so the JSON reports that name instead of an empty
  // one.
  const std::string prefix = request.prefix.empty() ? codegen::DefaultPrefix(m) : request.prefix;
  text += ", \"name\": " + JsonQuote(std::string_view(prefix)) + ", \"files\": [";
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (i > 0) text += ", ";
    text += "{\"name\": " + JsonQuote(std::string_view(files[i].name));
    // Paths run parallel to files, in the same order. Without a folder the list is empty, and each
    // file carries its text instead.
    if (i < paths.size()) {
      text += ", \"path\": " + JsonQuote(std::string_view(paths[i])) + "}";
    } else {
      text += ", \"text\": " + JsonQuote(std::string_view(files[i].text)) + "}";
    }
  }
  return text + "]}";
}

}  // namespace vantrel::cli
