// The tool's run: read the command line, then compute and write each entry
// in turn, whatever happened to the entries before it.
#include <string_view>

#include "arguments.h"
#include "cli.h"
#include "entry_run.h"
#include "human_output.h"
#include "json_output.h"
#include "search_command.h"
#include "usage_text.h"
#include "utf8_text.h"

namespace vantrel::cli {
namespace {

// Computes the entries one at a time and writes each result or refusal.
class EntryWriter {
 public:
  EntryWriter(const Options& options, std::ostream& out, std::ostream& err, bool terminal)
      : options_(options), out_(out), err_(err), terminal_(terminal) {}

  // where names the entry's source in a refusal ("line 3"), or is empty.
  void Write(const std::u16string& entry, const std::string& where) {
    const EntryOutcome outcome = RunEntry(entry, options_.settings);
    if (outcome.refusal) {
      ++refused_;
      err_ << RefusalLine(where, entry, *outcome.refusal) << '\n';
    }
    if (options_.json) {
      WriteJsonLine(out_, entry, options_.settings, outcome);
    } else if (!outcome.refusal) {
      if (blocks_ > 0) out_ << '\n';
      WriteHumanBlock(out_, entry, outcome, terminal_);
      ++blocks_;
    }
  }

  int Refused() const { return refused_; }

 private:
  const Options& options_;
  std::ostream& out_;
  std::ostream& err_;
  bool terminal_;
  int blocks_ = 0;
  int refused_ = 0;
};

// A line of only blanks and tabs counts as blank.
bool IsBlank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

// Reads one entry per line: a UTF-8 byte order mark at the very start and
// one trailing carriage return are dropped, blank lines skipped.
void WriteInputLines(std::istream& in, EntryWriter& writer) {
  std::string line;
  for (long number = 1; std::getline(in, line); ++number) {
    if (number == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (IsBlank(line)) continue;
    writer.Write(Utf8ToUtf16(line), "line " + std::to_string(number));
  }
}

}  // namespace

int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err, bool outIsTerminal) {
  if (!args.empty() && args[0] == "search") {
    const int status = RunSearch({args.begin() + 1, args.end()}, in, out, err);
    out.flush();
    if (!out) {
      err << "vantrel-crc: cannot write the output\n";
      return 1;
    }
    return status;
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
    EntryWriter writer(options, out, err, outIsTerminal);
    if (options.entries.empty()) {
      WriteInputLines(in, writer);
    } else {
      for (const std::string& entry : options.entries) writer.Write(Utf8ToUtf16(entry), "");
    }
    if (writer.Refused() > 0) status = 1;
  }

  out.flush();
  if (!out) {
    err << "vantrel-crc: cannot write the output\n";
    return 1;
  }
  return status;
}

}  // namespace vantrel::cli
