// The command table: each command's options in its --help and in the
// manual page, each command's own help and usage, and the first words that
// are mistyped commands.
#include "command_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/golden_case.h"
#include "tool_process.h"

namespace vantrel::cli::testing {
namespace {

// The manual page as a reader sees its text: "\-" is "-".
std::string ManPageText() {
  // The path is a macro from the build. A page that cannot be opened gives an empty string, which
  // the test below checks for before it searches.
  std::ifstream in(VANTREL_MAN_PAGE);
  std::stringstream text;
  text << in.rdbuf();
  std::string page = text.str();
  // Only the backslash is erased, so \-\-json becomes --json after two rounds. Each round removes
  // one escape, so the loop ends when none is left. Without this step no long option would be
  // found where the page escapes its hyphens.
  for (std::size_t at; (at = page.find("\\-")) != std::string::npos;) page.erase(at, 1);
  return page;
}

// The table entry with an empty name stands for the tool run without a command, so its help is
// plain --help.
std::vector<std::string> HelpArgs(const CommandEntry& command) {
  if (command.name.empty()) return {"--help"};
  return {std::string(command.name), "--help"};
}

TEST(CommandTable, EveryOptionIsInItsHelpAndInTheManualPage) {
  const std::string page = ManPageText();
  // One failure here replaces a separate one for every option when the page could not be read.
  ASSERT_FALSE(page.empty());
  for (const CommandEntry& command : Commands()) {
    const ToolRun run = RunTool(HelpArgs(command));
    ASSERT_EQ(run.status, 0) << command.name;
    for (const OptionSpec* option : command.options) {
      // The name is copied into a std::string once and then searched for in both texts.
      const std::string name(option->name);
      EXPECT_NE(run.out.find(name), std::string::npos) << command.name << " --help: " << name;
      EXPECT_NE(page.find(name), std::string::npos) << "manual page: " << name;
    }
  }
}

TEST(CommandTable, EachCommandHasItsOwnHelp) {
  std::vector<std::string> helps;
  for (const CommandEntry& command : Commands()) {
    // The unnamed entry has no command word to look for in its help, so it is left out here. Its
    // two spellings are compared after the loop.
    if (command.name.empty()) continue;
    const ToolRun run = RunTool(HelpArgs(command));
    EXPECT_TRUE(run.out.find("vantrel-crc " + std::string(command.name)) != std::string::npos)
        << run.out;
    // Each help is compared with all earlier ones, so every pair of commands is covered once.
    for (const std::string& other : helps) EXPECT_NE(run.out, other) << command.name;
    helps.push_back(run.out);
  }
  EXPECT_EQ(RunTool({"--help"}).out, RunTool({"-h"}).out);
}

using ::vantrel::testing::GoldenCase;

class UsageErrors : public ::vantrel::testing::GoldenRuns {};

TEST_P(UsageErrors, NameTheCommandAndShowItsSynopsis) {
  ::vantrel::testing::ExpectGolden(VANTREL_CRC_BINARY, GetParam());
}

// The rows separate three outcomes. A wrong option or argument gives status 2 and the synopsis
// that fits it, which for a model error is the model form alone. A word close to a command gives
// status 2, the closest command and no synopsis. GGG is close to none, so it is read as an entry
// and fails with status 1 at its first character. In the models row the word --width comes after
// --, so it counts as an argument and not as the option of that name.
INSTANTIATE_TEST_SUITE_P(
    Rows, UsageErrors,
    ::testing::Values(
        GoldenCase{"CheckUnknownOption",
                   {"check", "--bogus", "0102"},
                   "",
                   2,
                   "",
                   "vantrel-crc: unknown option \"--bogus\" for check\n"
                   "Usage: vantrel-crc check [SETTING [--sent ORDER]] [--bits] [--settings-only] "
                   "[--json]\n"
                   "                         [FRAME ...]\n"
                   "       vantrel-crc check [SETTING] ... --trace FILE [--direction SIDE] "
                   "[--length N]\n"
                   "Try 'vantrel-crc check --help' for more information.\n"},
        GoldenCase{"ModelErrorShowsTheModelSynopsis",
                   {"--model", "CRC-A", "--start", "FFFF", "01"},
                   "",
                   2,
                   "",
                   "vantrel-crc: --start and --complement choose among the window's four results; "
                   "a model has its own init and xorout\n"
                   "Usage: vantrel-crc [--bits] --model NAME [--json|--tsv] [ENTRY ...]\n"
                   "       vantrel-crc [--bits] --width N --poly P --init I [--refin] [--refout]\n"
                   "                   --xorout X [--json|--tsv] [ENTRY ...]\n"
                   "Try 'vantrel-crc --help' for more information.\n"},
        GoldenCase{
            "ModelGivenTwice",
            {"append", "--model", "CRC-A", "--model", "CRC-B", "01"},
            "",
            2,
            "",
            "vantrel-crc: option --model given twice\n"
            "Usage: vantrel-crc append SETTING [--sent ORDER] [--bits] [--json] [ENTRY ...]\n"
            "Try 'vantrel-crc append --help' for more information.\n"},
        GoldenCase{"ModelsTakeTheEndOfOptions",
                   {"models", "--", "--width"},
                   "",
                   2,
                   "",
                   "vantrel-crc: models takes no argument \"--width\"\n"
                   "Usage: vantrel-crc models [--width N] [--json]\n"
                   "Try 'vantrel-crc models --help' for more information.\n"},
        GoldenCase{"MistypedSearch",
                   {"serach", "--width", "16", "30 00 02 A8"},
                   "",
                   2,
                   "",
                   "vantrel-crc: unknown command \"serach\"; closest: search\n"
                   "Try 'vantrel-crc --help' for more information.\n"},
        GoldenCase{"MistypedCheck",
                   {"chek", "0102"},
                   "",
                   2,
                   "",
                   "vantrel-crc: unknown command \"chek\"; closest: check\n"
                   "Try 'vantrel-crc --help' for more information.\n"},
        GoldenCase{"FarFromEveryCommandStaysAnEntry",
                   {"GGG"},
                   "",
                   1,
                   "",
                   "vantrel-crc: entry \"GGG\": character 'G' at position 1 is not a hexadecimal "
                   "digit\n"}),
    ::vantrel::testing::GoldenCaseName);

TEST(CommandTable, AHexWordNearACommandIsAnEntry) {
  // "cafe" is within two edits of no command, "acce" of none either; both
  // are entries. "bad" is hex too, and stays an entry whatever is near.
  for (const std::string word : {"cafe", "bad", "0a"}) {
    const ToolRun run = RunTool({word});
    // Only status 2 is ruled out, since that is what a mistyped command gives. The test does not
    // require the entry itself to succeed: a word read as an entry and then refused ends with
    // status 1, as GGG does above.
    EXPECT_NE(run.status, 2) << word << ": " << run.err;
  }
}

}  // namespace
}  // namespace vantrel::cli::testing
