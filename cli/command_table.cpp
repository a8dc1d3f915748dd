/*
 * Keeps, as data, the usage lines, the options and the run function of each command, and makes the
 * help and usage texts from that data. The option constants come first, lists of pointers to them
 * are joined into longer lists, and MakeTable puts these into the entries. Commands builds the
 * table on its first call and keeps it, so pointers and references into it stay good until the
 * program ends. The lookups hand out entries of that one table, and the usage and help writers
 * turn an entry into text.
 */
#include "command_table.h"

#include "command_runs.h"
#include "search_options.h"
#include "usage_text.h"

namespace vantrel::cli {
namespace {

// Each option once, with its help text.
constexpr OptionSpec kBits{"--bits", "", "bit entry: each character is one bit, 0 or 1"};
// Some names, such as --json, --bits, --width and --output, have several constants because their
// help differs from command to command. A command's list should hold just one of them for a name,
// as OptionLines prints a line for each pointer it gets and drops no repeats.
constexpr OptionSpec kJson{"--json", "", "one JSON object per line"};
constexpr OptionSpec kTsv{"--tsv", "",
                          "one line per entry: the entry, then each result, tab-separated"};
// Belongs in the list of each command, because CommandUsage ends with the advice to try --help
// after the command word.
constexpr OptionSpec kHelp{"--help", "", "show this help and exit"};
constexpr OptionSpec kVersion{"--version", "", "show the version and exit"};
// A line break inside a help text starts a further line, and OptionLines puts the indent after it.
// The text therefore has no indent of its own, and no break at its end, where OptionLines adds
// one.
constexpr OptionSpec kStart{"--start", "VALUE",
                            "start value 0000 (default), FFFF or 3791, in either case,\n"
                            "with an optional trailing \"h\" or leading \"0x\""};
// An empty second field is for an option without a value; OptionLines then prints the name alone.
constexpr OptionSpec kComplement{"--complement", "", "complement each result (\"1's Compliment\")"};
constexpr OptionSpec kModel{"--model", "NAME",
                            "a catalogue model or an algorithm beside the CRCs (XOR-8,\n"
                            "SUM-16, FLETCHER-16 ...) by its name or an alias, in any\n"
                            "case ('vantrel-crc models' lists them)"};
// This constant and the next five are the parameters of a model. With --model they make up
// kModelOptions, and a single one of them on the command line is enough for EntryForm to take the
// model form.
constexpr OptionSpec kWidth{"--width", "N", "a model of one's own: its width, 1 to 82"};
constexpr OptionSpec kPoly{"--poly", "P", "its polynomial in hex, unreflected, odd"};
constexpr OptionSpec kInit{"--init", "I", "its initial register in hex, unreflected"};
constexpr OptionSpec kRefin{"--refin", "", "its input bytes are reflected"};
constexpr OptionSpec kRefout{"--refout", "", "its result is reflected"};
constexpr OptionSpec kXorout{"--xorout", "X", "the value its result is XORed with, in hex"};
constexpr OptionSpec kVariant{"--variant", "NAME",
                              "one of the window's four results: reverse-crc16,\n"
                              "reverse-ccitt, forward-ccitt or forward-crc16"};
// The same name as kStart, worded for the frame commands, where a start value or a complement is
// refused without --variant. The entry forms offer both on their own.
constexpr OptionSpec kVariantStart{"--start", "VALUE",
                                   "with --variant: start value 0000 (default), FFFF\n"
                                   "or 3791"};
constexpr OptionSpec kVariantComplement{"--complement", "",
                                        "with --variant: the complemented result"};
constexpr OptionSpec kProtocol{"--protocol", "NAME",
                               "a protocol of 'vantrel-crc protocols', in any case"};
constexpr OptionSpec kSent{"--sent", "ORDER",
                           "lsb-first or msb-first: the order of the check's bytes\n"
                           "(bits) after the frame; without it the model's own (an\n"
                           "algorithm's: msb-first)"};
// With 15 characters this name leaves no room for two blanks in the 16-character column of
// DefaultCommandHelp, so its help begins on the next line.
constexpr OptionSpec kSettingsOnly{"--settings-only", "",
                                   "only the window's settings, not the catalogue models"};
// Here --width filters a listing, in kSearchWidth it limits what is tried, and in kWidth it is
// part of a model.
constexpr OptionSpec kModelsWidth{"--width", "N", "only the models N bits wide"};
constexpr OptionSpec kSearchWidth{"--width", "N",
                                  "the CRC's width in bits, 1 to 64; without it every width\n"
                                  "and every algorithm beside the CRCs is tried"};
constexpr OptionSpec kTrailer{"--trailer", "K",
                              "K bytes (bits), 0 to 4, follow the check, such as an\n"
                              "end-of-frame byte"};
constexpr OptionSpec kRange{"--range", "auto",
                            "find the bytes the check covers: from up to 16 bytes in\n"
                            "to up to 4 before the check"};
constexpr OptionSpec kSearchBits{"--bits", "",
                                 "the frames are bits, 0 and 1, fed in the order given"};
constexpr OptionSpec kKnown{"--known", "LIST",
                            "parameters already known, e.g. poly=1021,refin=true (poly,\n"
                            "init, xorout in hex, poly odd; refin, refout true, false,\n"
                            "1 or 0 in any case)"};
constexpr OptionSpec kSkip{"--skip", "K",
                           "the CRC leaves out the first K bytes (bits) of each frame;\n"
                           "needed where these vary, as a constant prefix only changes\n"
                           "init"};
// The closing true goes with an option that may be given more than once, each use being one more
// entry; --file and --text are the two that set it.
constexpr OptionSpec kFile{"--file", "PATH",
                           "the bytes of a file (- for standard input) as one entry,\n"
                           "of any length; may be repeated",
                           true};
constexpr OptionSpec kText{"--text", "STRING",
                           "the UTF-8 bytes of STRING as one entry; may be repeated", true};
// Names a single file, unlike kOutput, which names a folder for the code files.
constexpr OptionSpec kAppendOutput{"--output", "PATH",
                                   "with --file or --text: write the bytes and their CRC to\n"
                                   "PATH instead of standard output"};
constexpr OptionSpec kSumJson{"--json", "", "one JSON object per file"};
constexpr OptionSpec kSumCheck{"--check", "LIST",
                               "read sum lines from LIST (- for standard input) and say\n"
                               "whether each file still has its CRC and size"};
constexpr OptionSpec kLang{"--lang", "LANG", "the language: c, python, verilog or vhdl"};
constexpr OptionSpec kStyle{"--style", "STYLE",
                            "C and Python: bitwise, table (the default) or slice8\n"
                            "(eight tables; Python writes its table form)"};
constexpr OptionSpec kDataWidth{"--data-width", "D",
                                "Verilog and VHDL: data bits per clock, 1 to 64 (default 8)"};
constexpr OptionSpec kCodeName{"--name", "PREFIX",
                               "the name of the functions and files (default: made from\n"
                               "the model's name, e.g. crc16_xmodem)"};
constexpr OptionSpec kOutput{"--output", "DIR",
                             "write the files into DIR (C: PREFIX.h and PREFIX.c); without\n"
                             "it the code goes to standard output (C: one header)"};
constexpr OptionSpec kCodeJson{"--json", "",
                               "one JSON object: the model and the files written (their\n"
                               "text when there is no --output)"};
constexpr OptionSpec kSearchCode{"--code", "LANG",
                                 "instead of the report, the code of the first solution in\n"
                                 "LANG (c, python, verilog or vhdl) on standard output"};
constexpr OptionSpec kSearchJson{"--json", "",
                                 "one JSON object: the fits of each width, the odds and\n"
                                 "hints (also for frames it cannot read)"};
// Brings in the frames that kDirection and kLength then narrow down; the three travel together in
// kTraceOptions.
constexpr OptionSpec kTrace{"--trace", "FILE",
                            "take the frames from a capture: any input 'vantrel-crc trace'\n"
                            "reads (- for standard input)"};
constexpr OptionSpec kDirection{"--direction", "SIDE",
                                "with --trace: only the frames of one side, reader or tag"};
constexpr OptionSpec kLength{"--length", "N",
                             "with --trace: only the frames N bytes long (N bits with --bits)"};
// Separate from kProtocol because it also takes auto, and because it describes a whole capture and
// not a setting.
constexpr OptionSpec kTraceProtocol{"--protocol", "NAME",
                                    "the protocol the capture speaks ('vantrel-crc protocols'\n"
                                    "lists them), or auto (the default): per direction, the one\n"
                                    "that explains the most of its first 1000 frames"};
constexpr OptionSpec kTraceFormat{"--format", "NAME",
                                  "auto (the default: told by content), proxmark3 (the binary\n"
                                  "trace of 'trace save'), table (the client's 'trace list'\n"
                                  "output) or lines (one frame a line)"};
constexpr OptionSpec kTraceJson{"--json", "", "one JSON object per frame, then {\"summary\": ...}"};
constexpr OptionSpec kBadOnly{"--bad-only", "",
                              "only the frames with a wrong check or parity bit, and the\n"
                              "summary"};
constexpr OptionSpec kTraceBits{"--bits", "",
                                "plain lines are bits, 0 and 1 (EPC Gen2 captures); frames\n"
                                "are shown as bits"};

using Options = std::vector<const OptionSpec*>;

// Copies the pointers part by part, keeping their order and any repeats. The order matters to the
// reader, as the help prints its option lines in it. The option constants themselves are not
// copied; they live as long as the program.
Options Join(std::initializer_list<Options> parts) {
  Options joined;
  for (const Options& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

// EntryForm goes through this list to recognise the model form, so an option added here also
// changes which form a command line takes. The lists in this file are filled at start-up in the
// order they are written, and kSettingOptions and kEntryOptions copy this one, so it has to stand
// above them.
const Options kModelOptions{&kModel, &kWidth, &kPoly, &kInit, &kRefin, &kRefout, &kXorout};
// Every frame command that reads frames takes these.
const Options kFrameOptions{&kBits, &kJson, &kHelp};
// A SETTING: --variant with its start and complement, --protocol, or a model.
const Options kSettingOptions =
    Join({Options{&kVariant, &kVariantStart, &kVariantComplement, &kProtocol}, kModelOptions});
// Frames from a capture, for check, identify and search.
const Options kTraceOptions{&kTrace, &kDirection, &kLength};
// Both entry forms share this list, since EntryForm tells them apart only once the options have
// been read. It is also the only list that offers --version.
const Options kEntryOptions =
    Join({Options{&kBits, &kStart, &kComplement, &kJson, &kTsv, &kHelp, &kVersion}, kModelOptions,
          Options{&kFile, &kText}});

// The fields of an entry are filled by position: word, usage lines, options, about text, operand,
// help function, run function. A null help function makes CommandHelp use DefaultCommandHelp. An
// entry with its own function may leave the about text empty, as search does.
std::vector<CommandEntry> MakeTable() {
  // The two entries with an empty word must stay first and in this order, because EntryForm picks
  // them by index. The entry for sum names the model options one by one and does not join
  // kModelOptions, so an option added to that list has to be added there as well.
  return {
      {"",
       {"vantrel-crc [--bits] [--start 0000|FFFF|3791] [--complement] [--json] [ENTRY ...]",
        "vantrel-crc --help | --version"},
       kEntryOptions,
       "The four CRC-16 results of the Vantrel window for each ENTRY.",
       "ENTRY",
       HelpText,
       RunEntryForms},
      {"",
       {"vantrel-crc [--bits] --model NAME [--json|--tsv] [ENTRY ...]",
        "vantrel-crc [--bits] --width N --poly P --init I [--refin] [--refout]",
        "            --xorout X [--json|--tsv] [ENTRY ...]"},
       kEntryOptions,
       "The CRC of one model for each ENTRY, and the CRC as sent after it.",
       "ENTRY",
       HelpText,
       RunEntryForms},
      {"models",
       {"vantrel-crc models [--width N] [--json]"},
       {&kModelsWidth, &kJson, &kHelp},
       "The catalogue of CRC models: name, parameters, check, residue and aliases.",
       "",
       nullptr,
       RunModels},
      {"protocols",
       {"vantrel-crc protocols [--json]"},
       {&kJson, &kHelp},
       "The protocols of the window's Notes panel, with their settings; then the\n"
       "protocols of the standards that 'vantrel-crc trace' checks captures\n"
       "against, with the checks their frames carry and their other names.",
       "",
       nullptr,
       RunProtocols},
      {"append",
       {"vantrel-crc append SETTING [--sent ORDER] [--bits] [--json] [ENTRY ...]"},
       Join({kSettingOptions, Options{&kSent}, kFrameOptions,
             Options{&kFile, &kText, &kAppendOutput}}),
       "Each ENTRY followed by its CRC as sent, for one SETTING.",
       "ENTRY",
       nullptr,
       RunAppend},
      {"check",
       {"vantrel-crc check [SETTING [--sent ORDER]] [--bits] [--settings-only] [--json]",
        "                  [FRAME ...]",
        "vantrel-crc check [SETTING] ... --trace FILE [--direction SIDE] [--length N]"},
       Join({kSettingOptions, Options{&kSent}, kFrameOptions,
             Options{&kSettingsOnly, &kFile, &kText}, kTraceOptions}),
       "Whether each FRAME ends with its right CRC: for one SETTING, or which\n"
       "settings and catalogue models it fits.",
       "FRAME",
       nullptr,
       RunCheck},
      {"identify",
       {"vantrel-crc identify [--bits] [--settings-only] [--json] [FRAME ...]",
        "vantrel-crc identify ... --trace FILE [--direction SIDE] [--length N]"},
       Join({kFrameOptions, Options{&kSettingsOnly}, kTraceOptions}),
       "The settings and models that fit every FRAME of a capture, and whether\n"
       "the capture tells them apart.",
       "FRAME",
       nullptr,
       RunIdentify},
      {"sum",
       {"vantrel-crc sum [--model NAME|model parameters] [--json] [FILE ...]",
        "vantrel-crc sum --check LIST [--model NAME|model parameters] [--json]"},
       {&kModel, &kWidth, &kPoly, &kInit, &kRefin, &kRefout, &kXorout, &kSumCheck, &kSumJson,
        &kHelp},
       "The CRC of each FILE, one line each: CRC, size in bytes, name, as cksum\n"
       "lays them out (a name holding a backslash or a line end escaped as\n"
       "sha256sum does). Without FILE, or for -, standard input. The model is\n"
       "CRC-32/ISO-HDLC unless --model or a model's parameters say otherwise.",
       "FILE",
       nullptr,
       RunSum},
      {"search",
       {"vantrel-crc search [--width N] [--bits] [--json] [--known LIST]",
        "                   [--skip K | --range auto] [--trailer K] [--code LANG] [FRAME ...]",
        "vantrel-crc search ... --trace FILE [--direction SIDE] [--length N]"},
       Join({Options{&kSearchWidth, &kSearchBits, &kKnown, &kSkip, &kRange, &kTrailer, &kSearchJson,
                     &kSearchCode, &kHelp},
             kTraceOptions}),
       "",
       "FRAME",
       SearchCommandHelp,
       RunSearch},
      {"code",
       {"vantrel-crc code --lang c|python|verilog|vhdl [--style bitwise|table|slice8]",
        "                 [--data-width D] [--name PREFIX] [--output DIR] [--json] --model NAME",
        "vantrel-crc code --lang LANG ... --width N --poly P --init I [--refin] [--refout]",
        "                 --xorout X"},
       Join({Options{&kLang, &kStyle, &kDataWidth, &kCodeName, &kOutput, &kCodeJson, &kHelp},
             kModelOptions}),
       "Source code for a CRC model of width 1 to 64: C99 (init, update, finish and\n"
       "a one-shot function), Python 3.8, or Verilog 2001 and VHDL 2008 (the next\n"
       "register for D data bits per clock, and a clocked register around it).",
       "",
       CodeCommandHelp,
       RunCode},
      {"trace",
       {"vantrel-crc trace [--protocol NAME|auto] [--format NAME] [--json] [--bad-only]",
        "                  [--bits] [FILE ...]"},
       {&kTraceProtocol, &kTraceFormat, &kTraceJson, &kBadOnly, &kTraceBits, &kHelp},
       "A verdict on every frame of a capture: each CRC and BCC it carries right or\n"
       "wrong, or that it carries none, is enciphered or fits nothing; its parity\n"
       "errors; then counts per verdict and direction. FILE is a Proxmark3 trace,\n"
       "the table its client prints, or plain lines; standard input when none or -.\n"
       "Exit status 0 when no check and no parity bit is wrong, 1 when one is, a\n"
       "record is damaged or a file cannot be read, 2 for a usage error.",
       "FILE",
       nullptr,
       RunTrace},
  };
}

}  // namespace

// The first call copies the option lists above, so it must come after start-up has filled them; a
// call from another source file's static initialiser could find them empty, and the table would
// stay that way. The vector is not changed afterwards, which keeps the span and the addresses of
// its entries valid.
std::span<const CommandEntry> Commands() {
  static const std::vector<CommandEntry> table = MakeTable();
  return table;
}

const CommandEntry* CommandNamed(std::string_view word) {
  // The entry forms have an empty word, so without this test an empty first argument would find
  // the first of them.
  if (word.empty()) return nullptr;
  // The match is exact and minds case: "sum" finds its entry, while "Sum" and "su" give null.
  for (const CommandEntry& command : Commands()) {
    if (command.name == word) return &command;
  }
  return nullptr;
}

// Presence alone decides, not whether the options make a valid model: --refin by itself picks the
// model form, where its error can then be reported with the right usage lines, and --start FFFF by
// itself picks the four results.
const CommandEntry& EntryForm(const GivenOptions& given) {
  for (const OptionSpec* option : kModelOptions) {
    if (given.Has(option->name)) return Commands()[1];
  }
  return Commands()[0];
}

const std::vector<const OptionSpec*>& ModelOptionSpecs() { return kModelOptions; }

const std::vector<const OptionSpec*>& SearchOptionSpecs() {
  // Relies on the table having an entry called search, as the pointer is used without a test for
  // null. Whoever renames that command must change the word here too.
  return CommandNamed("search")->options;
}

std::string CommandUsage(const CommandEntry& command) {
  std::string text;
  for (std::size_t i = 0; i < command.synopsis.size(); ++i) {
    // Seven blanks are as wide as "Usage: ", so the usage lines stand below one another.
    text += i == 0 ? "Usage: " : "       ";
    text += command.synopsis[i];
    text += '\n';
  }
  // The blank belongs to the word, so that an entry form gives "vantrel-crc --help" with one blank
  // and sum gives "vantrel-crc sum --help".
  const std::string word = command.name.empty() ? "" : std::string(command.name) + " ";
  return text + "Try 'vantrel-crc " + word + "--help' for more information.\n";
}

std::string OptionLines(const std::vector<const OptionSpec*>& options, std::size_t column) {
  std::string text;
  // Column 16 makes 18 blanks, the place where the help text of each option starts.
  const std::string indent(2 + column, ' ');
  for (const OptionSpec* option : options) {
    std::string head = option->name == "--help" ? "-h, --help" : std::string(option->name);
    if (!option->value.empty()) head += " " + std::string(option->value);
    text += "  " + head;
    // At least two blanks must part the name from its help. For column 16, "--variant NAME" has 14
    // characters and is padded with 2, while "--direction SIDE" has 16 and gets a line to itself.
    // The test also keeps the unsigned subtraction in the other branch from going below zero.
    if (head.size() + 2 > column) {
      text += "\n" + indent;
    } else {
      text.append(column - head.size(), ' ');
    }
    for (const char c : option->help) {
      text += c;
      // Lines up the further lines of a help text under its first.
      if (c == '\n') text += indent;
    }
    text += '\n';
  }
  return text;
}

// A command's own help function must not call this for its own entry, or the two would call each
// other without end. It can build on DefaultCommandHelp, which does not look at the help field.
std::string CommandHelp(const CommandEntry& command) {
  if (command.help != nullptr) return command.help();
  return DefaultCommandHelp(command);
}

// Starts with the same usage lines as CommandUsage, but without the closing advice to try --help,
// which would be pointless here.
std::string DefaultCommandHelp(const CommandEntry& command, std::string_view example) {
  std::string text;
  for (std::size_t i = 0; i < command.synopsis.size(); ++i) {
    text += i == 0 ? "Usage: " : "       ";
    text += command.synopsis[i];
    text += '\n';
  }
  // The example goes in exactly as given, right after the line end of the last option, so it has
  // to bring its own blank line in front and a line end behind. When it is empty, the break that
  // opens the last sentence still leaves one blank line after the options.
  return text + "\n" + std::string(command.about) + "\n\nOptions:\n" +
         OptionLines(command.options, 16) + std::string(example) +
         "\nThe manual page vantrel-crc(1) tells more, with examples.\n";
}

// Takes the bare message and adds the program's name and the line end. Everything goes to err, so
// out holds nothing but results. Since it returns the exit status, a run function can report a
// mistake and leave in one statement.
int UsageError(const CommandLine& line, std::string_view message) {
  line.err << "vantrel-crc: " << message << '\n' << CommandUsage(line.command);
  return 2;
}

}  // namespace vantrel::cli
