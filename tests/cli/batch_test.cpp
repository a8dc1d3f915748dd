// Entries read from standard input, one per line.
#include <gtest/gtest.h>

#include "json_lines.h"
#include "tool_process.h"

namespace vantrel::cli::testing {
namespace {

struct Batch {
  const char* name;
  std::string input;
  std::vector<std::string> entries;  // the entries computed, in order
};

void PrintTo(const Batch& b, std::ostream* os) { *os << b.name; }

// The leading colons are needed: inside vantrel::cli::testing a plain testing:: would find that
// namespace instead of GoogleTest's.
class StdinBatch : public ::testing::TestWithParam<Batch> {};

TEST_P(StdinBatch, ComputesEachNonBlankLine) {
  const ToolRun run = RunTool({"--json"}, GetParam().input);
  // Without a successful run the output may not be JSON lines, so the test stops here and shows
  // the tool's error text.
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  std::vector<std::string> entries;
  for (const auto& line : JsonLines(run.out)) entries.push_back(line["entry"]);
  EXPECT_EQ(entries, GetParam().entries);
}

// The byte order mark is a literal of its own because a hex escape takes every hex digit after it:
// "\xBF01" would be read as one oversized character. Input without entries is no error and gives
// no records.
INSTANTIATE_TEST_SUITE_P(
    Cases, StdinBatch,
    ::testing::Values(
        Batch{"UnixLines", "01\n00FF\n313233343536373839\n", {"01", "00FF", "313233343536373839"}},
        Batch{"CrLfLines", "01\r\n00FF\r\n", {"01", "00FF"}},
        Batch{"BlankLinesSkipped", "\n01\n\r\n   \n\t \n\n00FF\n\n", {"01", "00FF"}},
        Batch{"NoFinalNewline", "01\n00FF", {"01", "00FF"}},
        Batch{"ByteOrderMark",
              "\xEF\xBB\xBF"
              "01\r\n02\r\n",
              {"01", "02"}},
        Batch{"EmptyInput", "", {}}, Batch{"OnlyBlankLines", "\n\r\n \n", {}}),
    [](const ::testing::TestParamInfo<Batch>& info) { return std::string(info.param.name); });

TEST(StdinBatch, HumanBlocksAreSeparatedByOneBlankLine) {
  const ToolRun run = RunTool({}, "01\r\n\r\n\r\n00FF\r\n");
  ASSERT_EQ(run.status, 0) << run.err;
  // The same blocks as for the two entries given as arguments (whose exact
  // text the whole-run tests hold).
  const ToolRun asArguments = RunTool({"01", "00FF"});
  ASSERT_EQ(asArguments.status, 0) << asArguments.err;
  EXPECT_EQ(run.out, asArguments.out);
  // Checked separately, since the comparison above would also pass if both runs printed two blank
  // lines in a row.
  EXPECT_EQ(run.out.find("\n\n\n"), std::string::npos);
}

TEST(StdinBatch, ManyFramesGiveOneLineEach) {
  std::string input;
  // Even lines end in LF and odd ones in CR LF, so both endings alternate within one input.
  for (int i = 0; i < 2000; ++i) input += (i % 2 == 0 ? "313233343536373839\n" : "01\r\n");
  const ToolRun run = RunTool({"--json"}, input);
  ASSERT_EQ(run.status, 0) << run.err;
  const auto lines = JsonLines(run.out);
  // The indices below need all 2000 records, so a shortfall must end the test.
  ASSERT_EQ(lines.size(), 2000u);
  // The last two records show that results still match their lines at the end. The text gives the
  // register's low byte first: BB3D becomes 3DBB, and C0C1 becomes C1C0.
  EXPECT_EQ(lines[1998]["results"][0]["text"], "3DBB");
  EXPECT_EQ(lines[1999]["results"][0]["text"], "C1C0");
}

}  // namespace
}  // namespace vantrel::cli::testing
