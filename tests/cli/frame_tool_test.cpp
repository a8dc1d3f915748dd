// The frame commands through the built binary: standard input read from a
// file descriptor, exit statuses as the shell sees them.
#include <gtest/gtest.h>

#include "tool_process.h"

namespace vantrel::cli::testing {
namespace {

struct ProcessRow {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  int status;
  std::string out;
};

class FrameCommandProcess : public ::testing::TestWithParam<ProcessRow> {};

TEST_P(FrameCommandProcess, OutputAndExitStatus) {
  const ProcessRow& row = GetParam();
  const ToolRun run = RunTool(row.args, row.input);
  EXPECT_EQ(run.status, row.status) << run.err;
  EXPECT_EQ(run.out, row.out);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, FrameCommandProcess,
    ::testing::Values(
        ProcessRow{"AppendFromInput",
                   {"append", "--protocol", "iso15693-tag"},
                   "26 01 00\r\n\n022B\n",
                   0,
                   "260100F60A\n022B26A3\n"},
        ProcessRow{"CheckWrongFromInput",
                   {"check", "--protocol", "iso15693-tag"},
                   "260100F60A\n260100F60B\n",
                   1,
                   "right  260100 F60A\nwrong  260100 F60B  expected F60A\n"},
        ProcessRow{"IdentifyFromInput",
                   {"identify", "--settings-only"},
                   "260100F60A\n022B26A3\n",
                   0,
                   "Frames: 2\n"
                   "  fits     Reverse CCITT   FFFFh  1's Compliment  CRC-16/IBM-SDLC   "
                   "iso15693-tag\n"
                   "Identified: one setting fits every frame.\n"},
        ProcessRow{"UsageError", {"identify", "--model", "CRC-A"}, "", 2, ""},
        ProcessRow{"ProtocolsTakeNoFrames", {"protocols", "--json", "--", "x"}, "", 2, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantrel::cli::testing
