// Refused entries, usage errors, --help and --version, with their exit
// statuses.
#include <gtest/gtest.h>

#include "json_lines.h"
#include "support/golden_case.h"
#include "tool_process.h"
#include "vantrel/app_version.h"

namespace vantrel::cli::testing {
namespace {

// "vantrel-crc " and the major, minor and revision numbers of this build.
const std::string kVersionLine = "vantrel-crc " + std::to_string(version::kMajor) + "." +
                                 std::to_string(version::kMinor) + "." +
                                 std::to_string(version::kRevision) + "\n";

// The rows of the Usage suite join this text to their message and compare the whole of standard
// error, so a change to the tool's short usage text must be made here too, line breaks included.
constexpr const char* kUsage =
    "Usage: vantrel-crc [--bits] [--start 0000|FFFF|3791] [--complement] [--json] [ENTRY ...]\n"
    "       vantrel-crc --help | --version\n"
    "Try 'vantrel-crc --help' for more information.\n";

// One run of the tool and what it must give. Rows fill the fields by position, so a field added
// anywhere but at the end shifts the values of the rows below.
struct ErrorCase {
  // Becomes the last part of the GoogleTest name, so it must be unique within its suite and hold
  // only letters, digits and underscores.
  const char* name;
  std::vector<std::string> args;
  // Text for standard input. In LoneDash it holds a good entry while no output is expected: a lone
  // dash does not mean "read standard input" to this tool.
  std::string input;
  // In these rows 0 means that the entries were taken, 1 that at least one was refused and 2 that
  // the command line itself was wrong.
  int status;
  std::string err;                   // the whole of standard error
  std::vector<std::string> entries;  // --json: the entries of the lines on standard output
};

// Repeats a whole string where std::string(count, char) repeats one byte, which a character of
// several UTF-8 bytes needs: 64 times "\xC3\xA9" is 64 characters in 128 bytes. A count of zero or
// less gives an empty string.
std::string Repeat(const std::string& piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ErrorCase. Without it a failure would dump the bytes of the struct instead of the case's name.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

// Two suites, Usage and Refused, run the same body through this fixture. The plain TESTs called
// ErrorPaths further down do not use it; they are registered without a suite prefix, so the names
// do not clash.
class ErrorPaths : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ErrorPaths, ReportAndExitWithTheirStatus) {
  const ErrorCase& c = GetParam();
  // Must come before the run: GTEST_SKIP leaves the test body, so the tool is not started with
  // arguments that could not reach it unchanged.
  if (const auto why = ::vantrel::testing::WhyArgumentsCannotPass(c.args)) GTEST_SKIP() << *why;
  const ToolRun run = RunTool(c.args, c.input);
  EXPECT_EQ(run.status, c.status);
  EXPECT_EQ(run.err, c.err);
  std::vector<std::string> entries;
  // Each line of output must be JSON with an "entry" key, as the const operator[] of
  // nlohmann::json requires the key to exist. This is why the rows pass --json.
  for (const auto& line : JsonLines(run.out)) entries.push_back(line["entry"]);
  EXPECT_EQ(entries, c.entries);
}

// Each row also offers the good entry 01, as an argument or on standard input, and still expects
// no output: the command line is judged before an entry is answered, even in StartWithoutValue,
// where the entry comes ahead of the bad option.
INSTANTIATE_TEST_SUITE_P(
    Usage, ErrorPaths,
    ::testing::Values(
        ErrorCase{"UnknownOption",
                  {"--json", "--hex", "01"},
                  "",
                  2,
                  std::string("vantrel-crc: unknown option \"--hex\"\n") + kUsage,
                  {}},
        ErrorCase{"LoneDash",
                  {"--json", "-"},
                  "01\n",
                  2,
                  std::string("vantrel-crc: unknown option \"-\"\n") + kUsage,
                  {}},
        ErrorCase{"StartWithoutValue",
                  {"--json", "01", "--start"},
                  "",
                  2,
                  std::string("vantrel-crc: option --start needs a value\n") + kUsage,
                  {}},
        ErrorCase{
            "StartNotAPreset",
            {"--json", "--start", "1234", "01"},
            "",
            2,
            std::string("vantrel-crc: start value \"1234\" is not 0000, FFFF or 3791\n") + kUsage,
            {}},
        ErrorCase{"StartWithBothPrefixAndSuffix",
                  {"--json", "--start=0xFFFFh", "01"},
                  "",
                  2,
                  std::string("vantrel-crc: start value \"0xFFFFh\" is not 0000, FFFF or 3791\n") +
                      kUsage,
                  {}}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Refused, ErrorPaths,
    ::testing::Values(
        ErrorCase{"NotHexAmongGoodEntries",
                  {"--json", "01", "12G4", "00FF"},
                  "",
                  1,
                  "vantrel-crc: entry \"12G4\": character 'G' at position 3 is not a hexadecimal "
                  "digit\n",
                  {"01", "12G4", "00FF"}},
        ErrorCase{"NotABit",
                  {"--json", "--bits", "1021"},
                  "",
                  1,
                  "vantrel-crc: entry \"1021\": character '2' at position 3 is not a bit (0 or "
                  "1)\n",
                  {"1021"}},
        ErrorCase{"HexInBitEntry",
                  {"--json", "--bits", "01", "0A"},
                  "",
                  1,
                  "vantrel-crc: entry \"0A\": character 'A' at position 2 is not a bit (0 or 1)\n",
                  {"01", "0A"}},
        ErrorCase{"BlankInsideAnEntryIsDropped", {"--json", "31 32"}, "", 0, "", {"3132"}},
        ErrorCase{"LineNumbersCountBlankLines",
                  {"--json"},
                  "01\n\nzz\n\r\n0x12\n",
                  1,
                  "vantrel-crc: line 3: entry \"zz\": character 'z' at position 1 is not a "
                  "hexadecimal digit\n"
                  "vantrel-crc: line 5: entry \"0x12\": character 'x' at position 2 is not a "
                  "hexadecimal digit\n",
                  {"01", "zz", "0x12"}},
        ErrorCase{"OnlyOneCarriageReturnIsRemoved",
                  {"--json"},
                  "31\r\r\n",
                  1,
                  "vantrel-crc: line 1: entry \"31\\r\": character U+000D at position 3 is not a "
                  "hexadecimal digit\n",
                  {"31\r"}},
        ErrorCase{"InvalidUtf8",
                  {"--json",
                   "31\xFF"
                   "32"},
                  "",
                  1,
                  "vantrel-crc: entry \"31\\uFFFD32\": character U+FFFD at position 3 is not a "
                  "hexadecimal digit\n",
                  {"31\xEF\xBF\xBD"
                   "32"}},
        ErrorCase{"CharacterBeyondFFFFIsTwoSixteenBitCharacters",
                  {"--json", "0\xF0\x9F\x98\x80"},
                  "",
                  1,
                  "vantrel-crc: entry \"0\\uD83D\\uDE00\": character U+D83D at position 2 is "
                  "not a hexadecimal digit\n",
                  {"0\xF0\x9F\x98\x80"}},
        ErrorCase{"LengthCountsCharactersNotBytes",
                  {"--json", Repeat("\xC3\xA9", 20000)},
                  "",
                  1,
                  "vantrel-crc: entry \"" + Repeat("\\u00E9", 32) +
                      "...\": character U+00E9 at position 1 is not a hexadecimal digit\n",
                  {Repeat("\xC3\xA9", 64)}},
        ErrorCase{"TooLong",
                  {"--json", std::string(32767, 'A')},
                  "",
                  1,
                  "vantrel-crc: entry \"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA...\": entry has 32767 "
                  "characters; at most 32766 are taken\n",
                  {std::string(64, 'A')}}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

// Compares raw text, not parsed JSON, so the order of the keys and the absence of result keys are
// fixed as well.
TEST(ErrorPaths, RefusedEntryInJsonGivesEntryErrorAndLengthOnly) {
  const ToolRun run = RunTool({"--json", "12G4"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "{\"entry\": \"12G4\", \"error\": \"character 'G' at position 3 is not a hexadecimal "
            "digit\", \"length\": 4}\n");
}

// The refused entry comes first, so a blank line or heading left in its place would show at the
// very start of the output.
TEST(ErrorPaths, RefusedEntryLeavesOnlyTheOtherBlocks) {
  const ToolRun run = RunTool({"zz", "01"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, RunTool({"01"}).out);
  // rfind from position 0 can match only at the start. It also stops the comparison above from
  // passing on two empty outputs.
  EXPECT_EQ(run.out.rfind("Entry: 01\n", 0), 0u);
}

using ::vantrel::testing::GoldenCase;
using ::vantrel::testing::StartsWith;

class InfoOptions : public ::vantrel::testing::GoldenRuns {};

// The input "zz" would be refused with status 1 if it were read, so status 0 shows that these
// options win over entries, also over the "zz" given as an argument.
TEST_P(InfoOptions, PrintOnStandardOutputAndSucceed) {
  ::vantrel::testing::ExpectGolden(VANTREL_CRC_BINARY, GetParam());
}

// The entry on standard input is never read.
INSTANTIATE_TEST_SUITE_P(
    Cases, InfoOptions,
    ::testing::Values(
        GoldenCase{"Version", {"--version"}, "zz\n", 0, kVersionLine, ""},
        GoldenCase{
            "VersionAmongEntries", {"--json", "--version", "zz"}, "zz\n", 0, kVersionLine, ""},
        GoldenCase{"Help", {"--help"}, "zz\n", 0, StartsWith("Usage: vantrel-crc [--bits]"), ""},
        GoldenCase{"HelpBeforeVersion",
                   {"-h", "--version"},
                   "zz\n",
                   0,
                   StartsWith("Usage: vantrel-crc [--bits]"),
                   ""}),
    ::vantrel::testing::GoldenCaseName);

TEST(InfoOptions, VersionIsTheWholeOutput) { EXPECT_EQ(RunTool({"--version"}).out, kVersionLine); }

TEST(InfoOptions, HelpDocumentsEveryOptionAndTheExitStatuses) {
  const std::string help = RunTool({"--help"}).out;
  // The long entry is the ASCII text "123456789", the customary check input for CRCs; finding it
  // shows that the help carries a worked example.
  for (const char* word : {"--bits", "--start", "--complement", "--json", "--help", "--version",
                           "Entry: 313233343536373839", "Exit status"}) {
    EXPECT_NE(help.find(word), std::string::npos) << word;
  }
}

}  // namespace
}  // namespace vantrel::cli::testing
