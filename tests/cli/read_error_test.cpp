// Standard input that cannot be read is a failure with its reason, never
// an empty success.
#include <gtest/gtest.h>

#include "tool_process.h"

namespace vantrel::cli::testing {
namespace {

struct Unreadable {
  const char* name;
  std::vector<std::string> args;
  bool closed;  // standard input closed, else a directory
  int status;
  std::string err;
};

void PrintTo(const Unreadable& c, std::ostream* os) { *os << c.name; }

class UnreadableInput : public ::testing::TestWithParam<Unreadable> {};

TEST_P(UnreadableInput, IsReportedWithItsReason) {
  const Unreadable& c = GetParam();
  const ToolRun run = c.closed ? RunToolWithoutInput(c.args) : RunToolOnInputPath(c.args, "/");
  EXPECT_EQ(run.status, c.status);
  if (::vantrel::testing::HasGlibcErrorTexts() || c.err.empty()) {
    EXPECT_EQ(run.err, c.err);
  } else {
    // The system's own reason stands after the tool's words.
    const std::string words = c.err.substr(0, c.err.rfind(": ") + 2);
    EXPECT_EQ(run.err.substr(0, words.size()), words) << run.err;
    EXPECT_GT(run.err.size(), words.size() + 1) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  }
  if (c.status != 0) {
    EXPECT_EQ(run.out, "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableInput,
    ::testing::Values(
        Unreadable{
            "Directory", {}, false, 1, "vantrel-crc: cannot read standard input: Is a directory\n"},
        Unreadable{"DirectoryJson",
                   {"--json"},
                   false,
                   1,
                   "vantrel-crc: cannot read standard input: Is a directory\n"},
        Unreadable{"Closed",
                   {"--tsv"},
                   true,
                   1,
                   "vantrel-crc: cannot read standard input: Bad file descriptor\n"},
        Unreadable{"ClosedWithAModel",
                   {"--model", "CRC-A"},
                   true,
                   1,
                   "vantrel-crc: cannot read standard input: Bad file descriptor\n"},
        // Entries given as arguments leave standard input unread.
        Unreadable{"ArgumentsNeedNoInput", {"--json", "01"}, true, 0, ""},
        Unreadable{"HelpNeedsNoInput", {"--help"}, false, 0, ""}),
    [](const ::testing::TestParamInfo<Unreadable>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantrel::cli::testing
