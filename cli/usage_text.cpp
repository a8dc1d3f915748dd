/*
 * Holds the tool's help as string constants and joins them into the texts that its four functions
 * return. UsageText and CommandUsageText each put a pointer to --help after one synopsis. HelpText
 * splits kSynopsis at its first line break, slips the further forms in between and appends the
 * long blocks, while VersionText builds its text from the version constants. Nothing is printed
 * here and no state is kept, so the calls can come in any order and writing the text out is left
 * to the caller. The blocks carry their own line breaks, which make up the layout.
 */
#include "usage_text.h"

#include "search_options.h"
#include "vantrel/app_version.h"

namespace vantrel::cli {
namespace {

// HelpText cuts this text after its first line break, so the calculation form has to come first
// and stay on one line, with --help and --version after it. A break added inside that form would
// put kMoreSynopsis in the middle of it. UsageText takes the text whole. The second line is
// indented by seven blanks, the width of "Usage: ", so that the program names stand under each
// other; kMoreSynopsis keeps the same indent.
constexpr const char kSynopsis[] =
    "Usage: vantrel-crc [--bits] [--start 0000|FFFF|3791] [--complement] [--json] [ENTRY ...]\n"
    "       vantrel-crc --help | --version\n";

// The further forms, shown by --help only.
constexpr const char kMoreSynopsis[] =
    "       vantrel-crc [--bits] --model NAME [--json|--tsv] [ENTRY ...]\n"
    "       vantrel-crc [--bits] --width N --poly P --init I [--refin] [--refout]\n"
    "                   --xorout X [--json|--tsv] [ENTRY ...]\n"
    "       vantrel-crc models [--width N] [--json]\n"
    "       vantrel-crc search --width N [--bits] [--json] [--known LIST] [--skip K]\n"
    "                   [--code LANG] [FRAME ...]\n"
    "       vantrel-crc code --lang c|python|verilog|vhdl [--style STYLE] [--data-width D]\n"
    "                   [--name PREFIX] [--output DIR] [--json] (--model NAME | --width N ...)\n"
    "       vantrel-crc sum [--model NAME] [--json] [FILE ...]\n"
    "       vantrel-crc sum --check LIST [--model NAME] [--json]\n";

// Only CommandUsageText uses this text. HelpText leaves it out, as kCommands lists the same four
// forms under its own heading, so a changed option has to be edited in both places. The brackets
// tell the forms apart: append needs a SETTING, check takes one or goes without, identify and
// protocols take none. What a SETTING may be is spelled out in kCommands.
constexpr const char kCommandSynopsis[] =
    "Usage: vantrel-crc append SETTING [--bits] [--json] [ENTRY ...]\n"
    "       vantrel-crc check [SETTING] [--bits] [--settings-only] [--json] [FRAME ...]\n"
    "       vantrel-crc identify [--bits] [--settings-only] [--json] [FRAME ...]\n"
    "       vantrel-crc protocols [--json]\n";

// The samples are fixed text and have to change with the output they show. The name column is 14
// wide plus two blanks, so "Reverse CCITT", with 13 characters, has three blanks before 8921. The
// reverse result 3DBB is register BB3D with its two bytes exchanged, the step RegisterFromText
// undoes. The CRC CD57 is sent as 57CD because that model sets refout. The doubled backslash after
// --refout prints as one, the shell's mark that a command goes on in the next line.
constexpr const char kDescription[] =
    "\n"
    "Computes the four CRC-16 results of the Vantrel window for each ENTRY: the\n"
    "hexadecimal digits of a frame (byte entry), or with --bits its bits as 0\n"
    "and 1 (bit entry). Blanks and tabs between the digits are dropped, as the\n"
    "window drops them from a paste, so \"31 32 33\" is the entry 313233. With no\n"
    "ENTRY, one entry per line is read from standard input: blank lines are\n"
    "skipped and a trailing carriage return is ignored.\n"
    "\n"
    "Options:\n"
    "  --bits          bit entry: each character is one bit, 0 or 1\n"
    "  --start VALUE   start value 0000 (default), FFFF or 3791, in either case,\n"
    "                  with an optional trailing \"h\" or leading \"0x\"\n"
    "  --complement    complement each result (\"1's Compliment\")\n"
    "  --json          one JSON object per entry per line\n"
    "  --tsv           one line per entry: the entry, then each result, tab-separated\n"
    "  --model NAME    the CRC of one catalogue model instead of the four results;\n"
    "                  NAME is its name or an alias, in any case ('vantrel-crc\n"
    "                  models' lists them)\n"
    "  --width N --poly P --init I [--refin] [--refout] --xorout X\n"
    "                  the CRC of a model of one's own: N from 1 to 82, the values\n"
    "                  in hex (\"0x\" optional) within N bits, P odd; unreflected\n"
    "                  poly and init, as the catalogue gives them\n"
    "  --file PATH     with a model: the bytes of a file (- for standard input) as\n"
    "                  one entry, of any length; may be repeated\n"
    "  --text STRING   with a model: the UTF-8 bytes of STRING as one entry; may\n"
    "                  be repeated\n"
    "  -h, --help      show this help and exit\n"
    "  --version       show the version and exit\n"
    "\n"
    "Output: for each entry a line \"Entry: ENTRY\", then the four results in the\n"
    "window's order, one per line: the name padded to 14 characters, two blanks,\n"
    "the four-digit result text as the window shows it and, where the setting is\n"
    "a published catalogue algorithm (byte entry only), two blanks and its name.\n"
    "A blank line separates the blocks of two entries.\n"
    "\n"
    "  Entry: 313233343536373839\n"
    "  Reverse CRC-16  3DBB  CRC-16/ARC\n"
    "  Reverse CCITT   8921  CRC-16/KERMIT\n"
    "  Forward CCITT   31C3  CRC-16/XMODEM\n"
    "  Forward CRC-16  FEE8  CRC-16/UMTS\n"
    "\n"
    "A reverse result shows the register's low byte first; the \"register\" of\n"
    "the JSON output is the register value itself (\"BB3D\" for \"3DBB\"), and\n"
    "each JSON result carries its model's parameters.\n"
    "\n"
    "With a model, each entry gives the model's name (or its parameters), the\n"
    "CRC in hex and the CRC as sent after the frame: its bytes, least\n"
    "significant first when refout is set and most significant first otherwise;\n"
    "with --bits its bits, least significant first when refout is set. A width\n"
    "that is not whole bytes has no byte form. A byte frame must have an even\n"
    "number of digits. CRC_A of ISO/IEC 14443-3 (CRC-16/ISO-IEC-14443-3-A) over\n"
    "the HLTA command 50 00:\n"
    "\n"
    "  $ vantrel-crc --model CRC-A 5000\n"
    "  Entry: 5000\n"
    "  Model: CRC-16/ISO-IEC-14443-3-A\n"
    "  CRC:   CD57\n"
    "  Sent:  57CD\n"
    "\n"
    "The same model by its parameters:\n"
    "\n"
    "  $ vantrel-crc --width 16 --poly 1021 --init C6C6 --refin --refout \\\n"
    "        --xorout 0 5000\n"
    "\n"
    "'vantrel-crc models' lists the catalogue with every parameter, check value,\n"
    "residue and alias; --width N shows one width, --json one object per line.\n"
    "\n"
    "Exit status: 0 when every entry was computed; 1 when an entry was refused\n"
    "(the reason goes to standard error and the other entries are still\n"
    "computed) or standard input could not be read; 2 for a usage error.\n";

// The sample frame can be traced by hand. append turns 260100 into 260100F60A; check takes the
// last four digits, F60A, as the CRC and those before them as the data. The model sets refout, so
// the low byte goes first and the CRC's value is 0AF6. The second frame of identify, 022B26A3,
// splits the same way into 022B and 26A3. The variant and protocol names under SETTING are typed
// in here, not built from a table, so they have to be kept in step by hand.
constexpr const char kCommands[] =
    "\n"
    "Frames that carry their CRC:\n"
    "  vantrel-crc append SETTING [--bits] [--json] [ENTRY ...]\n"
    "  vantrel-crc check [SETTING] [--bits] [--settings-only] [--json] [FRAME ...]\n"
    "  vantrel-crc identify [--bits] [--settings-only] [--json] [FRAME ...]\n"
    "  vantrel-crc protocols [--json]\n"
    "\n"
    "  append    prints each ENTRY followed by its CRC as sent: for the window's\n"
    "            settings the four digits the window shows; for models the CRC's\n"
    "            bytes, least significant first when refout is set; with --bits\n"
    "            its bits. A byte frame holds whole bytes (an even number of\n"
    "            digits).\n"
    "  check     each FRAME ends with its CRC as sent. With a SETTING: \"right\" or\n"
    "            \"wrong\" and the CRC expected. Without one: every window setting\n"
    "            and catalogue model the CRC fits (\"fits\"), and those it fits\n"
    "            only with its bytes the other way round (\"swapped\");\n"
    "            --settings-only skips the catalogue.\n"
    "  identify  reads all FRAMEs, then prints the settings and models that fit\n"
    "            every one, the window's settings first, and says when more than\n"
    "            one does (frames of other lengths may tell them apart).\n"
    "  protocols the Notes panel's protocols, their settings and catalogue models.\n"
    "\n"
    "SETTING is one of:\n"
    "  --variant NAME [--start VALUE] [--complement]\n"
    "                  one of the window's results: reverse-crc16, reverse-ccitt,\n"
    "                  forward-ccitt or forward-crc16\n"
    "  --protocol NAME a line of the Notes panel: lf-tag, lf-tag-oskavel,\n"
    "                  lf-host-harlink, korvex-host, pellion-host, hf-tag (bit\n"
    "                  entry), brevane-host or iso15693-tag\n"
    "  --model NAME, or --width N --poly P --init I [--refin] [--refout] --xorout X\n"
    "In bit entry the window feeds each bit to the reverse variants as a whole\n"
    "byte, so no bit frame carries their CRC: they are refused with --bits.\n"
    "\n"
    "Frames come from the arguments or, with none, one per line from standard\n"
    "input; blanks and tabs between bytes are dropped (\"26 01 00\"). An ISO 15693\n"
    "frame finished, checked and identified:\n"
    "\n"
    "  $ vantrel-crc append --protocol iso15693-tag \"26 01 00\"\n"
    "  260100F60A\n"
    "  $ vantrel-crc check --protocol iso15693-tag 260100F60A\n"
    "  right  260100 F60A\n"
    "  $ vantrel-crc identify 260100F60A 022B26A3\n"
    "  Frames: 2\n"
    "    fits     Reverse CCITT   FFFFh  1's Compliment  CRC-16/IBM-SDLC   iso15693-tag\n"
    "             --width 16 --poly 1021 --init FFFF --refin --refout --xorout FFFF\n"
    "    fits     CRC-16/IBM-SDLC  --width 16 --poly 1021 --init FFFF --refin --refout\n"
    "             --xorout FFFF\n"
    "  Identified: one setting fits every frame.\n"
    "(each line ends with the model's parameters as options, on one line)\n"
    "\n"
    "Exit status of the commands: 0 on success; 1 when a frame is refused, when\n"
    "check with a SETTING finds a wrong CRC, when check without one finds a\n"
    "frame that fits nothing, or when nothing fits every frame of identify; 2\n"
    "for a usage error. --json writes one JSON object per line (identify: one\n"
    "object for the whole capture).\\n"
    "\n"
    "Code for a model: 'vantrel-crc code --lang c --model CRC-A' writes C99 for\n"
    "CRC_A (Python, Verilog and VHDL as well; any model of width 1 to 64, given as\n"
    "models, search and identify print it); 'vantrel-crc code --help' shows it\n"
    "compiled and called.\n";

}  // namespace

// Copies kSynopsis into a std::string first, since + cannot join two character arrays. Both parts
// end in a line break, so the caller gets three whole lines.
std::string UsageText() {
  return std::string(kSynopsis) + "Try 'vantrel-crc --help' for more information.\n";
}

// Built like UsageText, but from the four forms of kCommandSynopsis, which makes five lines with
// the pointer.
std::string CommandUsageText() {
  return std::string(kCommandSynopsis) + "Try 'vantrel-crc --help' for more information.\n";
}

// The files part of the help: sum, and --file and --text.
constexpr const char kFiles[] =
    "\n"
    "Files: the CRC of whole files, one line each as cksum lays it out\n"
    "  vantrel-crc sum [--model NAME|model parameters] [--json] [FILE ...]\n"
    "  vantrel-crc sum --check LIST [--model NAME|model parameters] [--json]\n"
    "\n"
    "One line per FILE: the CRC in hex, the size in bytes, the name; with no\n"
    "FILE, or for -, standard input read as bytes. The model is CRC-32/ISO-HDLC\n"
    "unless --model or a model's parameters say otherwise. --check LIST reads\n"
    "such lines back and says \"NAME: OK\" or \"NAME: FAILED\" for each file. A\n"
    "model's CRC, append and check take a file's bytes with --file PATH (- for\n"
    "standard input) or a string's with --text STRING, of any length; append\n"
    "--output PATH writes the bytes and their CRC to a file. Exit status of sum:\n"
    "0 when every file was read (and matched its line), 1 otherwise, 2 for a\n"
    "usage error.\n"
    "\n"
    "  $ vantrel-crc sum firmware.bin | tee firmware.crc\n"
    "  E20EEA22 262144 firmware.bin\n"
    "  $ vantrel-crc sum --check firmware.crc\n"
    "  firmware.bin: OK\n";

// The long blocks follow the synopsis in a fixed order: description, frame commands, search help,
// files. kDescription, kCommands and kFiles each open with a line break, which shows as a blank
// line only if the text before it ends with one. A block that is moved or added has to keep to
// this.
std::string HelpText() {
  // The first line of the synopsis, the further forms, then --help and
  // --version.
  const std::string synopsis = kSynopsis;
  // One past the first line break, which is where the --help and --version line starts: for
  // "ab\ncd\n" find gives 2 and second is 3. Without a line break find would return npos, and
  // adding 1 wraps to 0, so the further forms would come before the whole synopsis.
  const std::size_t second = synopsis.find('\n') + 1;
  // The first piece keeps its line break, so kMoreSynopsis starts on a new line, and the break
  // that ends kMoreSynopsis does the same for the rest of the synopsis. The chain begins with a
  // std::string, so each + after it appends to a string object.
  return synopsis.substr(0, second) + kMoreSynopsis + synopsis.substr(second) + kDescription +
         kCommands + SearchHelpText() + kFiles;
}

// Adds no line break at the end, unlike the usage texts, so a caller that wants a whole line
// supplies it. The numbers come from the version constants, in the order major, minor, revision.
std::string VersionText() {
  return "vantrel-crc " +
         version::VersionNumbers(version::kMajor, version::kMinor, version::kRevision);
}

}  // namespace vantrel::cli
