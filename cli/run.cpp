// The tool's run: read the command line, then compute and write each entry
// in turn, whatever happened to the entries before it.
#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string_view>

#include "arguments.h"
#include "batch.h"
#include "byte_entries.h"
#include "cli.h"
#include "command_runs.h"
#include "edit_distance.h"
#include "engine/calculator.h"
#include "engine/entry_characters.h"
#include "flushing_source.h"
#include "json_text.h"
#include "usage_text.h"

namespace vantrel::cli {
namespace {

// The one pass's plain lines are all within a byte entry's length.
static_assert(FourResults::kTableDigits <= kMaxByteEntryLength);

// Computes every entry; false when standard input could not be read.
bool ComputeEntries(const Options& options, ByteSource& in, Batch& batch, std::ostream& err) {
  // Entries on the command line take the place of standard input, which is then not read. They
  // carry line number 0.
  if (!options.entries.empty()) {
    for (const std::string& entry : options.entries) batch.Entry(DropBlanks(entry), 0);
    return true;
  }
  FlushingSource<Batch> source(in, batch);
  const std::size_t longest = options.boxes.bitEntry ? kMaxBitEntryLength : kMaxByteEntryLength;
  FrameReader reader(source, longest);
  // When this is null, every line takes the reader.Next path below.
  const FourResults* const onePass = batch.OnePass();
  std::array<FourResults::Line, 64> plain;
  for (FrameLine line;;) {
    // Lines of plain digits are found and computed in one pass, many at a
    // time; any other line goes through the reader's own scan.
    if (onePass != nullptr) {
      // At most 64 lines are taken per call. The loop comes back here until none is found, and
      // only then tries the single line ahead.
      const std::size_t found = onePass->Lines(reader.Ahead(), plain.data(), plain.size());
      for (std::size_t i = 0; i < found; ++i) {
        reader.TakePlain(plain[i].digits, line);
        batch.Computed(line.text, plain[i].crcs);
      }
      if (found > 0) continue;
      const std::string_view ahead = reader.Ahead();
      // One character beyond the limit is scanned so that an overlong line shows itself: its digit
      // count exceeds longest and the test below fails. The line is taken only if its line break
      // is already in view; otherwise reader.Next handles it.
      const FourResults::Scan scan = onePass->Run(ahead.substr(0, longest + 1));
      if (scan.digits > 0 && scan.digits <= longest && scan.digits < ahead.size() &&
          ahead[scan.digits] == '\n') {
        reader.TakePlain(scan.digits, line);
        batch.Computed(line.text, scan.crcs);
        continue;
      }
    }
    // Next returns false at the end of input and on a read failure alike; ReadError tells them
    // apart after the loop.
    if (!reader.Next(line)) break;
    if (line.cut) {
      batch.CutEntry(line.text, line.length, line.number);
    } else {
      batch.Entry(line.text, line.number);
    }
  }
  if (!reader.ReadError()) return true;
  // Results computed before the failure are written out ahead of the error message.
  batch.Flush();
  err << "vantrel-crc: cannot read standard input: " << *reader.ReadError() << '\n';
  return false;
}

// Whether a first word that names no command is a command mistyped: not
// an entry (hex digits, blanks and tabs) and within two edits of a
// command's name. Gives the closest names.
std::vector<std::string_view> MistypedCommand(std::string_view word) {
  const std::string entry = DropBlanks(word);
  const bool digits = !entry.empty() && std::all_of(entry.begin(), entry.end(), [](char c) {
    return IsHexDigit(static_cast<unsigned char>(c));
  });
  std::vector<std::string_view> closest;
  // A word made only of hex digits is a valid entry, so it must never be taken for a typing error,
  // however close to a command's name. The length limit also bounds the work of the edit distance.
  if (digits || word.empty() || word.front() == '-' || word.size() > 20) return closest;
  // Starts just past the two edits allowed. With distances 2, 1 and 1, the first name is listed,
  // then dropped when 1 is found, and both names at 1 remain.
  std::size_t nearest = 3;
  for (const CommandEntry& command : Commands()) {
    if (command.name.empty()) continue;
    const std::size_t distance = EditDistance(word, command.name);
    if (distance >= 3) continue;
    if (distance < nearest) {
      nearest = distance;
      closest.clear();
    }
    if (distance == nearest) closest.push_back(command.name);
  }
  return closest;
}

}  // namespace

// An empty noColor counts as unset, and a terminal type that is missing, empty or "dumb" rules
// bold out.
bool ShowsBold(bool isTerminal, const char* term, const char* noColor) {
  const bool canShow = term != nullptr && *term != '\0' && std::strcmp(term, "dumb") != 0;
  return isTerminal && canShow && (noColor == nullptr || *noColor == '\0');
}

int RunEntryForms(const CommandLine& line) {
  const ParsedArguments parsed = EntryArguments(line.given);
  if (!parsed.error.empty()) return UsageError(line, parsed.error);
  const Options& options = parsed.options;
  if (options.version) {
    line.out << VersionText() << '\n';
    return 0;
  }
  if (line.given.Has("--file") || line.given.Has("--text")) {
    // Tested before the missing model, so that someone who named a non-CRC algorithm is told about
    // that and not asked for a model.
    if (options.algorithm) return UsageError(line, kByteEntriesTakeCrcs);
    if (!options.model) {
      return UsageError(line, "--file and --text need --model or a model's parameters");
    }
    const std::string conflict = ByteEntryConflict(line.given);
    if (!conflict.empty()) return UsageError(line, conflict);
    return WriteModelCrcs(ByteEntries(line.given), *options.model, options.json, options.tsv,
                          line.in, line.out, line.err) > 0
               ? 1
               : 0;
  }
  Batch batch(options, line.out, line.err, line.outIsTerminal);
  const bool read = ComputeEntries(options, line.in, batch, line.err);
  batch.Flush();
  // A refused entry does not stop the run; it only turns the final status into 1, as a failed read
  // does.
  return !read || batch.Refused() > 0 ? 1 : 0;
}

// Returns 0 on success, 1 when the output cannot be written, and 2 for a mistyped command; other
// statuses come from UsageError or the command run.
int Run(const std::vector<std::string>& args, ByteSource& in, std::ostream& out, std::ostream& err,
        bool outIsTerminal) {
  const CommandEntry* command = args.empty() ? nullptr : CommandNamed(args.front());
  if (command == nullptr && !args.empty()) {
    const std::vector<std::string_view> closest = MistypedCommand(args.front());
    if (!closest.empty()) {
      err << "vantrel-crc: unknown command " << JsonQuote(std::string_view(args.front()))
          << "; closest: ";
      for (std::size_t i = 0; i < closest.size(); ++i) err << (i > 0 ? ", " : "") << closest[i];
      err << "\nTry 'vantrel-crc --help' for more information.\n";
      return 2;
    }
  }
  // Without a command word the first table entry supplies the options to read against, so its
  // place in the table matters.
  const CommandEntry& declared = command != nullptr ? *command : Commands().front();
  // The first argument is dropped only if it named a command; otherwise it stays in the list as an
  // option or operand.
  const ReadOptions read = ReadCommandLine(
      declared.name, declared.options,
      std::vector<std::string>(args.begin() + (command != nullptr ? 1 : 0), args.end()),
      declared.operand == "FILE");
  // EntryForm chooses by the options given, so it has to follow the reading. It also precedes the
  // error check, because UsageError needs a complete CommandLine.
  const CommandEntry& shown = command != nullptr ? *command : EntryForm(read.given);
  const CommandLine line{shown, read.given, in, out, err, outIsTerminal};
  if (!read.error.empty()) return UsageError(line, read.error);
  if (shown.operand.empty() && !read.given.operands.empty()) {
    return UsageError(line, std::string(shown.name) + " takes no argument " +
                                JsonQuote(std::string_view(read.given.operands.front())));
  }

  int status = 0;
  // Looked at after the usage checks: --help beside an unknown option still ends in a usage error.
  if (read.given.Has("--help")) {
    out << CommandHelp(shown);
  } else {
    status = shown.run(line);
  }
  // A buffered write may fail only when flushed, so the stream is tested after this. A failure
  // replaces whatever status the command returned.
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
