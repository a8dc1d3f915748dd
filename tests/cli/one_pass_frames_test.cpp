// The frame commands read standard input's lines of plain digit pairs in
// one pass that finds the line's end and the frame's bytes together; any
// other line goes the reader's other way. The same frames given as
// arguments give the same output, over more than one of the reader's
// blocks, with blanks, "\r\n" line ends and frames that carry their CRC.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tool_process.h"

namespace vantrel::cli::testing {
namespace {

struct CommandRow {
  const char* name;
  std::vector<std::string> command;
};

class OnePassFrames : public ::testing::TestWithParam<CommandRow> {};

TEST_P(OnePassFrames, StandardInputAgreesWithArguments) {
  std::mt19937 random(1443);
  static constexpr char kDigits[] = "0123456789abcdefABCDEF";
  std::string input;
  std::vector<std::string> args = GetParam().command;
  // About 300 KiB of input: more than one of the reader's blocks. Every
  // fifth frame is CRC_A's "50 00" with its CRC, so that some fit.
  for (int i = 0; i < 2400; ++i) {
    std::string frame(2 * (random() % 64 + 1), '0');
    for (char& c : frame) c = kDigits[random() % 22];
    if (i % 5 == 0) frame = "500057CD";
    args.push_back(frame);
    if (i % 13 == 0) frame.insert(2, " ");
    input += frame + (i % 3 == 0 ? "\r\n" : "\n");
  }
  if (const auto why = ::vantrel::testing::WhyArgumentsCannotPass(args)) GTEST_SKIP() << *why;
  const ToolRun fromInput = RunTool(GetParam().command, input);
  const ToolRun fromArguments = RunTool(args);
  EXPECT_EQ(fromInput.status, fromArguments.status);
  EXPECT_EQ(fromInput.out, fromArguments.out);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, OnePassFrames,
    ::testing::Values(CommandRow{"CheckModel", {"check", "--model", "CRC-A", "--json"}},
                      CommandRow{"CheckProtocol", {"check", "--protocol", "iso15693-tag"}},
                      CommandRow{"AppendModel", {"append", "--model", "CRC-A"}},
                      CommandRow{"Identify", {"identify", "--json"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantrel::cli::testing
