#include "usage_text.h"

#include "search_options.h"
#include "vantrel/app_version.h"

namespace vantrel::cli {
namespace {

constexpr const char kSynopsis[] =
    "Usage: vantrel-crc [--bits] [--start 0000|FFFF|3791] [--complement] [--json] [ENTRY ...]\n"
    "       vantrel-crc --help | --version\n";

constexpr const char kDescription[] =
    "\n"
    "Computes the four CRC-16 results of the Vantrel window for each ENTRY: the\n"
    "hexadecimal digits of a frame (byte entry), or with --bits its bits as 0\n"
    "and 1 (bit entry). With no ENTRY, one entry per line is read from standard\n"
    "input: blank lines are skipped and a trailing carriage return is ignored.\n"
    "\n"
    "Options:\n"
    "  --bits          bit entry: each character is one bit, 0 or 1\n"
    "  --start VALUE   start value 0000 (default), FFFF or 3791, in either case,\n"
    "                  with an optional trailing \"h\" or leading \"0x\"\n"
    "  --complement    complement each result (\"1's Compliment\")\n"
    "  --json          one JSON object per entry per line\n"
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
    "the JSON output is the register value itself (\"BB3D\" for \"3DBB\").\n"
    "\n"
    "Exit status: 0 when every entry was computed; 1 when an entry was refused\n"
    "(the reason goes to standard error and the other entries are still\n"
    "computed); 2 for a usage error.\n";

}  // namespace

std::string UsageText() {
  return std::string(kSynopsis) + "Try 'vantrel-crc --help' for more information.\n";
}

std::string HelpText() { return std::string(kSynopsis) + kDescription + SearchHelpText(); }

std::string VersionText() {
  return "vantrel-crc " + std::to_string(version::kMajor) + "." + std::to_string(version::kMinor) +
         "." + std::to_string(version::kRevision);
}

}  // namespace vantrel::cli
