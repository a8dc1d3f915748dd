// The tool's run: read the command line, then compute and write each entry
// in turn, whatever happened to the entries before it.
#include <cstring>
#include <optional>
#include <string_view>

#include "arguments.h"
#include "batch.h"
#include "cli.h"
#include "command_run.h"
#include "engine/calculator.h"
#include "flushing_source.h"
#include "models_command.h"
#include "search_command.h"
#include "usage_text.h"

namespace vantrel::cli {
namespace {

// Computes every entry; false when standard input could not be read.
bool RunEntries(const Options& options, ByteSource& in, Batch& batch, std::ostream& err) {
  if (!options.entries.empty()) {
    for (const std::string& entry : options.entries) batch.Entry(DropBlanks(entry), 0);
    return true;
  }
  FlushingSource<Batch> source(in, batch);
  FrameReader reader(source, options.settings.bitEntry ? kMaxBitEntryLength : kMaxByteEntryLength);
  for (FrameLine line; reader.Next(line);) {
    if (line.cut) {
      batch.CutEntry(line.text, line.length, line.number);
    } else {
      batch.Entry(line.text, line.number);
    }
  }
  if (!reader.ReadError()) return true;
  batch.Flush();
  err << "vantrel-crc: cannot read standard input: " << *reader.ReadError() << '\n';
  return false;
}

}  // namespace

bool ShowsBold(bool isTerminal, const char* term, const char* noColor) {
  const bool canShow = term != nullptr && *term != '\0' && std::strcmp(term, "dumb") != 0;
  return isTerminal && canShow && (noColor == nullptr || *noColor == '\0');
}

int Run(const std::vector<std::string>& args, ByteSource& in, std::ostream& out, std::ostream& err,
        bool outIsTerminal) {
  if (!args.empty() && args.front() == "models") {
    return RunModels(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
  }
  if (!args.empty() && args.front() == "search") {
    return RunSearch(std::vector<std::string>(args.begin() + 1, args.end()), in, out, err);
  }
  if (!args.empty()) {
    if (const std::optional<Command> command = CommandNamed(args.front())) {
      return RunCommand(*command, {args.begin() + 1, args.end()}, in, out, err);
    }
  }
  const ParsedArguments parsed = ParseArguments(args);
  if (!parsed.error.empty()) {
    err << "vantrel-crc: " << parsed.error << '\n' << UsageText();
    return 2;
  }
  const Options& options = parsed.options;

  int status = 0;
  if (options.help) {
    out << HelpText();
  } else if (options.version) {
    out << VersionText() << '\n';
  } else {
    Batch batch(options, out, err, outIsTerminal);
    const bool read = RunEntries(options, in, batch, err);
    batch.Flush();
    if (!read || batch.Refused() > 0) status = 1;
  }

  out.flush();
  if (!out) {
    err << "vantrel-crc: cannot write the output\n";
    return 1;
  }
  return status;
}

int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err, bool outIsTerminal) {
  StreamSource source(in);
  return Run(args, source, out, err, outIsTerminal);
}

}  // namespace vantrel::cli
