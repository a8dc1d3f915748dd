// Fuzz target for the command-line tool: the input becomes the arguments
// and standard input of one run of vantrel::cli::Run on in-memory streams.
// Checked: the exit status is 0, 1 or 2 (3 for a search left open) and
// agrees with standard error (and, for the frame commands, with the
// verdicts in the output), and JSON output is one valid JSON object per
// line (for search, whose work per input is capped by its limits on frames
// and its budget over widths and ranges, one object whose "found" and
// "open" agree with the status: 0 found, 3 open, 1 neither). Then
// standard input is run once more as a --tsv batch in one of the window's
// twelve settings, and every line's texts and refusal are compared with the
// window's own run of that line, and each line that the frame reader takes
// is run as a model's entry both as given and as its digits, which must
// give the same results. A usage error points to the help of the command
// it was given to. A code run opens with a comment. No run reads or writes
// a file: --output is dropped, and the names given to sum and --file are
// moved into a directory that does not exist, standard input ("-") aside.
// sum's standard output holds file names as they are, so only its messages
// must be plain text. trace reads its capture from standard input (any
// FILE becomes "-") and ends with a summary that agrees with its status.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli.h"
#include "command_table.h"
#include "engine/frames/frame_text.h"
#include "fuzz_target.h"
#include "refusal_line.h"
#include "utf8_text.h"
#include "window_calculation.h"

namespace vantrel::fuzz {
namespace {

struct CliInput {
  bool outIsTerminal = false;
  bool outFails = false;  // standard output refuses every write
  std::vector<std::string> args;
  std::string stdinText;
};

// A text repeated to the given length, for entries near the 16-bit limits.
std::string RepeatedTo(const std::string& text, std::size_t length) {
  if (text.empty()) return text;
  std::string out;
  out.reserve(length);
  while (out.size() < length) out += text[out.size() % text.size()];
  return out;
}

// Input layout: one flag byte, then the arguments separated by NUL bytes up
// to the first pair of NUL bytes, then standard input (without a pair of
// NUL bytes everything after the flag byte is arguments). Flag bits: 0 the
// output is a terminal, 1 the output fails; bits 2 to 4 holding 6 repeat
// standard input, holding 7 the last argument, to 32762 plus bits 5 to 7
// bytes. Long entries are costly, so only one flag value in eight asks for
// them.
CliInput Decode(std::string_view data) {
  CliInput in;
  if (data.empty()) return in;
  in.outIsTerminal = (data[0] & 1) != 0;
  in.outFails = (data[0] & 2) != 0;
  const unsigned flags = static_cast<unsigned char>(data[0]);
  const bool longInput = ((flags >> 2) & 7) == 6;
  const bool longArgument = ((flags >> 2) & 7) == 7;
  const std::size_t longLength = 32762 + (flags >> 5);
  data.remove_prefix(1);
  const std::size_t end = data.find(std::string_view("\0\0", 2));
  std::string_view argText = data.substr(0, end);
  if (end != std::string_view::npos) in.stdinText = std::string(data.substr(end + 2));
  while (!argText.empty()) {
    const std::size_t nul = argText.find('\0');
    in.args.emplace_back(argText.substr(0, nul));
    if (nul == std::string_view::npos) break;
    argText.remove_prefix(nul + 1);
  }
  // code --output writes files: the target stays off the disk.
  for (std::size_t i = 0; i < in.args.size();) {
    if (in.args[i] == "--output") {
      in.args.erase(in.args.begin() + static_cast<std::ptrdiff_t>(i),
                    in.args.begin() + static_cast<std::ptrdiff_t>(std::min(i + 2, in.args.size())));
    } else if (in.args[i].starts_with("--output=")) {
      in.args.erase(in.args.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  if (longInput) in.stdinText = RepeatedTo(in.stdinText, longLength);
  if (longArgument && !in.args.empty()) in.args.back() = RepeatedTo(in.args.back(), longLength);
  return in;
}

[[noreturn]] void Fail(const char* what, int status, const std::string& out,
                       const std::string& err) {
  std::fprintf(stderr, "cli_fuzz: %s (status %d)\n--- out:\n%.2000s\n--- err:\n%.2000s\n", what,
               status, out.c_str(), err.c_str());
  std::abort();
}

// Whether the arguments ask for help before `--` ends the options.
bool AsksForHelp(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg == "--") return false;
    if (arg == "-h" || arg == "--help") return true;
  }
  return false;
}

// Whether the arguments plainly ask for JSON entry output: --json before `--` with no
// option that replaces or takes over the entry output.
bool AsksForJson(const std::vector<std::string>& args) {
  bool json = false;
  for (const std::string& arg : args) {
    if (arg == "--") return json;  // options end here; a --json before counts
    if (arg == "--json") json = true;
    if (arg == "-h" || arg == "--help" || arg == "--version" || arg.starts_with("--start")) {
      return false;
    }
  }
  return json;
}

// Whether text is plain printable ASCII in lines (tabs separate the fields
// of --tsv), so that no entry can send control sequences to a terminal; the
// tool's own bold on and off are the one exception when the output is a
// terminal.
bool IsPlainText(std::string text, bool terminal) {
  if (terminal) {
    for (const std::string_view mark : {"\x1b[1m", "\x1b[0m"}) {
      for (std::size_t at; (at = text.find(mark)) != std::string::npos;)
        text.erase(at, mark.size());
    }
  }
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return c == '\n' || c == '\t' || (c >= 0x20 && c < 0x7F); });
}

// Whether the first argument is one of the frame commands.
bool IsFrameCommand(const std::vector<std::string>& args) {
  if (args.empty()) return false;
  for (const char* command : {"append", "check", "identify", "protocols", "trace"}) {
    if (args.front() == command) return true;
  }
  return false;
}

// Whether a frame command's output reports a failure of its own: a wrong
// CRC, a frame that fits nothing, a capture nothing fits. Frames reach the
// output only as hex digits or bits, or quoted, so no input can fake these.
bool OutputReportsFailure(const std::string& out) {
  for (std::string_view mark :
       {"\nwrong  ", "\n  nothing fits\n", "\nNothing fits every frame.\n",
        "\nNo frame to identify.\n", "\"ok\": false", "\"matches\": []", "\nWrong: "}) {
    if (("\n" + out).find(mark) != std::string::npos) return true;
  }
  return false;
}

void CheckJsonLines(const std::string& out, int status, const std::string& err) {
  std::size_t at = 0;
  while (at < out.size()) {
    const std::size_t newline = out.find('\n', at);
    if (newline == std::string::npos) Fail("JSON output ends without a newline", status, out, err);
    const std::string_view line = std::string_view(out).substr(at, newline - at);
    const nlohmann::json value = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (!value.is_object()) {
      Fail("an output line is not one JSON object", status, out, err);
    }
    at = newline + 1;
  }
}

// One line of standard input as the entry box would hold it: one trailing
// carriage return and every blank and tab dropped.
std::string CleanLine(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::string clean;
  for (const char c : line) {
    if (c != ' ' && c != '\t') clean += c;
  }
  return clean;
}

// The text up to its `count`th line break: the window's run of every line
// is the slow part of a long input of short lines.
std::string FirstLines(const std::string& text, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t n = 0; n < count; ++n) {
    const std::size_t newline = text.find('\n', at);
    if (newline == std::string::npos) return text;
    at = newline + 1;
  }
  return text.substr(0, at);
}

// The batch's texts and refusals against the window's run of each line, in
// the setting numbered `which` (0 to 11).
void CompareBatchWithWindow(const std::string& input, std::size_t which) {
  const cli::WindowBoxes settings{which % 2 == 1, static_cast<WindowStart>(which / 2 % 3),
                                  which / 6 == 1};
  std::vector<std::string> args{"--tsv", "--start", std::string(StartCaption(settings.start))};
  if (settings.bitEntry) args.push_back("--bits");
  if (settings.complement) args.push_back("--complement");

  std::string expectedOut, expectedErr;
  std::string_view rest(input);
  if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
  for (long number = 1; !rest.empty(); ++number) {
    const std::size_t end = rest.find('\n');
    const std::string clean = CleanLine(rest.substr(0, end));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (clean.empty()) continue;
    const std::u16string entry = cli::Utf8ToUtf16(clean);
    const cli::EntryOutcome window = cli::CalculateAsTheWindow(entry, settings);
    if (window.refusal) {
      expectedErr += cli::RefusalLine("line " + std::to_string(number), entry, *window.refusal);
      expectedErr += '\n';
      continue;
    }
    expectedOut += clean;
    for (const cli::VariantResult& result : window.results) expectedOut += "\t" + result.text;
    expectedOut += '\n';
  }

  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = cli::Run(args, in, out, err, false);
  if (out.str() != expectedOut)
    Fail("batch texts differ from the window's", status, out.str(), expectedOut);
  if (err.str() != expectedErr)
    Fail("batch refusals differ from the window's", status, err.str(), expectedErr);
  if (status != (expectedErr.empty() ? 0 : 1)) Fail("batch status", status, out.str(), err.str());
}

// Each line the frame reader takes, in any form ("0x26 0x01", "26,01", a
// comment), gives a model's CRC as its digits do.
void CompareFrameForms(const std::string& input) {
  std::string given, spelled;
  FrameText frame;
  std::string_view rest(input);
  for (int n = 0; n < 50 && !rest.empty(); ++n) {
    const std::size_t end = rest.find('\n');
    const std::string clean = CleanLine(rest.substr(0, end));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (clean.empty() || clean.size() > 512 || IsCommentOnly(clean)) continue;
    ReadFrameText(clean, false, frame);
    if (frame.refused || frame.digits.empty()) continue;
    given += clean + "\n";
    spelled += std::string(frame.digits) + "\n";
  }
  if (given.empty()) return;
  const std::vector<std::string> args{"--tsv", "--model", "CRC-16/KERMIT"};
  std::istringstream givenIn(given), spelledIn(spelled);
  std::ostringstream givenOut, spelledOut, givenErr, spelledErr;
  const int givenStatus = cli::Run(args, givenIn, givenOut, givenErr, false);
  const int spelledStatus = cli::Run(args, spelledIn, spelledOut, spelledErr, false);
  if (givenOut.str() != spelledOut.str() || givenStatus != spelledStatus) {
    Fail("a frame form gives other results than its digits", givenStatus, givenOut.str(),
         spelledOut.str());
  }
}

// Captures come from standard input only: a file named by the input (say
// /dev/zero) could never end. Each FILE of trace and the FILE of --trace
// become "-".
std::vector<std::string> CapturesFromStandardInput(std::vector<std::string> args) {
  const bool trace = !args.empty() && args[0] == "trace";
  bool optionsEnded = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    std::string& arg = args[i];
    if (arg == "--" && !optionsEnded) {
      optionsEnded = true;
      continue;
    }
    if (!optionsEnded &&
        (arg == "--trace" || (trace && (arg == "--protocol" || arg == "--format")))) {
      if (i + 1 < args.size() && arg == "--trace") args[i + 1] = "-";
      ++i;
      continue;
    }
    if (!optionsEnded && arg.starts_with("--trace=")) arg = "--trace=-";
    if (trace && (optionsEnded || !arg.starts_with("-"))) arg = "-";
  }
  return args;
}

// A trace run ends with its summary, which says what the status says: one
// JSON object {"summary": {..., "ok"}} or the text's last line.
void CheckTraceSummary(const std::string& out, int status, const std::string& err, bool json) {
  const std::size_t last = out.rfind('\n', out.size() >= 2 ? out.size() - 2 : 0);
  const std::string line = out.substr(last == std::string::npos ? 0 : last + 1);
  if (json) {
    const nlohmann::json value = nlohmann::json::parse(line, nullptr, false);
    if (!value.is_object() || !value.contains("summary") || !value["summary"]["ok"].is_boolean()) {
      Fail("a trace without its summary object", status, out, err);
    }
    if (value["summary"]["ok"].get<bool>() != (status == 0)) {
      Fail("the trace status disagrees with its summary", status, out, err);
    }
  } else if ((line == "All checks right.\n") != (status == 0)) {
    Fail("the trace status disagrees with its summary", status, out, err);
  }
}

// A usage error ends with the pointer to the help of the command given.
void CheckUsagePointer(const std::vector<std::string>& args, const std::string& out,
                       const std::string& err) {
  const cli::CommandEntry* command = args.empty() ? nullptr : cli::CommandNamed(args.front());
  const std::string word = command != nullptr ? std::string(command->name) + " " : "";
  if (!err.ends_with("Try 'vantrel-crc " + word + "--help' for more information.\n")) {
    Fail("a usage error that does not point to its command's help", 2, out, err);
  }
}

// Files named to sum and --file, except standard input, into a directory
// that does not exist, so that a run reads nothing but its input.
std::vector<std::string> KeepOffTheFiles(std::vector<std::string> args) {
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == "--file" && args[i + 1] != "-") {
      args[i + 1] = "/nonexistent-vantrel/" + args[i + 1];
    }
  }
  for (std::string& arg : args) {
    if (arg.starts_with("--file=") && arg != "--file=-") {
      arg = "--file=/nonexistent-vantrel/" + arg.substr(7);
    }
  }
  if (args.empty() || args.front() != "sum") return args;
  bool ended = false, listNext = false, valueNext = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    std::string& arg = args[i];
    const bool file = ended || listNext || (!valueNext && (arg.empty() || arg.front() != '-'));
    const bool value = valueNext;
    listNext = !ended && !value && arg == "--check";
    valueNext = !ended && !value &&
                (arg == "--model" || arg == "--width" || arg == "--poly" || arg == "--init" ||
                 arg == "--xorout");
    if (arg == "--") ended = true;
    if (arg.starts_with("--check=")) arg = "--check=/nonexistent-vantrel/" + arg.substr(8);
    if (file && arg != "-") arg = "/nonexistent-vantrel/" + arg;
  }
  return args;
}

}  // namespace
}  // namespace vantrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vantrel::fuzz;
  CliInput input = Decode(std::string_view(reinterpret_cast<const char*>(data), size));
  input.args = CapturesFromStandardInput(KeepOffTheFiles(std::move(input.args)));
  const bool sum = !input.args.empty() && input.args.front() == "sum";

  std::istringstream in(input.stdinText);
  std::ostringstream outText;
  std::ostringstream err;
  std::ostream failing(nullptr);  // no buffer: every write sets badbit
  std::ostream& out = input.outFails ? failing : static_cast<std::ostream&>(outText);
  const int status = vantrel::cli::Run(input.args, in, out, err, input.outIsTerminal);
  const std::string o = outText.str();
  const std::string e = err.str();

  const bool search = !input.args.empty() && input.args[0] == "search";
  if (status < 0 || status > (search ? 3 : 2)) Fail("exit status out of range", status, o, e);
  if (status == 2 && !e.starts_with("vantrel-crc: ")) {
    Fail("usage error without a message", status, o, e);
  }
  if (status == 2) CheckUsagePointer(input.args, o, e);
  // The one notice a success may give: search took the first frames of a
  // larger capture.
  const bool notice =
      e.starts_with("vantrel-crc: search: the capture holds more frames; the first ") &&
      e.find('\n') + 1 == e.size();
  if (status == 0 && !e.empty() && !notice) {
    Fail("success with a message on standard error", status, o, e);
  }
  if (IsFrameCommand(input.args) && !input.outFails && status != 2) {
    const bool failed = !e.empty() || OutputReportsFailure(o);
    if (status == 0 && failed) Fail("success with a failure in the output", status, o, e);
    if (status == 1 && !failed) Fail("failure that the output does not show", status, o, e);
  } else if ((status == 1 || status == 3) && e.empty()) {
    Fail("failure without a message", status, o, e);
  }
  if (input.outFails && status == 0) Fail("failed output reported as success", status, o, e);
  if (!sum && !IsPlainText(o, input.outIsTerminal)) {
    Fail("output that is not plain text", status, o, e);
  }
  if (!IsPlainText(e, false)) Fail("a message that is not plain text", status, o, e);
  if (!input.outFails && status != 2 && (AsksForJson(input.args) || o.starts_with("{"))) {
    CheckJsonLines(o, status, e);
  }
  if (!input.outFails && status != 2 && !input.args.empty() && input.args[0] == "trace" &&
      !AsksForHelp(input.args)) {
    CheckTraceSummary(o, status, e, AsksForJson(input.args));
  }
  // A search's object says whether anything fits, as its status does.
  if (!input.outFails && search && status != 2 && AsksForJson(input.args)) {
    if (!o.starts_with("{")) Fail("search --json without its object", status, o, e);
    const nlohmann::json r = nlohmann::json::parse(o.substr(0, o.find('\n')));
    if (r.value("found", false) != (status == 0)) {
      Fail("search status disagrees with \"found\"", status, o, e);
    }
    if (r.value("open", false) != (status == 3)) {
      Fail("search status disagrees with \"open\"", status, o, e);
    }
  }
  // The code a code run writes opens with its language's comment.
  if (!input.outFails && status == 0 && !input.args.empty() && input.args[0] == "code" &&
      !o.starts_with("{") && !o.starts_with("Usage:")) {
    if (!o.starts_with("/* ") && !o.starts_with("\"\"\"") && !o.starts_with("// ") &&
        !o.starts_with("-- ")) {
      Fail("code that does not open with a comment", status, o, e);
    }
  }
  CompareBatchWithWindow(FirstLines(input.stdinText, 300), size % 12);
  CompareFrameForms(input.stdinText);
  return 0;
}
