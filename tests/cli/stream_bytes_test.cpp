// Standard input and output carry bytes as they are on every system: no
// end-of-file byte ends the input, no line end is translated either way, an
// argument's non-ASCII characters arrive whole, and a reader that has gone
// ends the tool quietly.
#include <gtest/gtest.h>

#include "tool_process.h"

namespace vantrel::cli::testing {
namespace {

struct StreamCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  int status;
  std::string out;
  std::string err;
};

void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

class StreamBytes : public ::testing::TestWithParam<StreamCase> {};

TEST_P(StreamBytes, PassUnchanged) {
  const StreamCase& c = GetParam();
  const ToolRun run = RunTool(c.args, c.input);
  EXPECT_EQ(run.status, c.status);
  EXPECT_EQ(run.out, c.out);
  EXPECT_EQ(run.err, c.err);
}

const std::vector<std::string> kTsv{"--model", "CRC-A", "--tsv"};

INSTANTIATE_TEST_SUITE_P(
    Cases, StreamBytes,
    ::testing::Values(
        // 0x1A is a character of the line like any other, not the input's end.
        StreamCase{"CtrlZIsNotTheEnd", kTsv,
                   "01\x1a"
                   "02\r\n03\r\n",
                   1, "03\t6365\t6563\n",
                   "vantrel-crc: line 1: entry \"01\\u001A02\": character U+001A at position 3 is "
                   "not a hexadecimal digit\n"},
        // One carriage return before the line feed is dropped, a second one is not.
        StreamCase{"CrCrLfKeepsOneCr", kTsv, "01\r\r\n02\n", 1, "02\t72EC\tEC72\n",
                   "vantrel-crc: line 1: entry \"01\\r\": character U+000D at position 3 is not "
                   "a hexadecimal digit\n"},
        StreamCase{"CrLfLines", kTsv, "01\r\n02\r\n", 0, "01\t4077\t7740\n02\t72EC\tEC72\n", ""},
        StreamCase{"ByteOrderMark", kTsv,
                   "\xEF\xBB\xBF"
                   "01\r\n",
                   0, "01\t4077\t7740\n", ""},
        // Output lines end in a line feed alone.
        StreamCase{"ArgumentsLineFeeds",
                   {"--model", "CRC-A", "--tsv", "01", "02"},
                   "",
                   0,
                   "01\t4077\t7740\n02\t72EC\tEC72\n",
                   ""},
        // A non-ASCII argument reaches the tool as its UTF-8, not through a
        // code page.
        StreamCase{"NonAsciiArgument",
                   {"--model", "CRC-A", "--tsv", "31\xC3\xA9"},
                   "",
                   1,
                   "",
                   "vantrel-crc: entry \"31\\u00E9\": character U+00E9 at position 3 is not a "
                   "hexadecimal digit\n"},
        StreamCase{"ArgumentBeyondFFFF",
                   {"--model", "CRC-A", "--tsv", "\xF0\x9F\x98\x80"},
                   "",
                   1,
                   "",
                   "vantrel-crc: entry \"\\uD83D\\uDE00\": character U+D83D at position 1 is not "
                   "a hexadecimal digit\n"}),
    [](const ::testing::TestParamInfo<StreamCase>& info) { return std::string(info.param.name); });

// A reader that has gone ends the tool at once and quietly: no message, and
// not the status of a run that wrote everything.
TEST(ClosedPipe, EndsTheToolQuietly) {
  std::string input;
  for (int i = 0; i < 100000; ++i) input += "313233\n";
  const ToolRun run =
      ::vantrel::testing::RunProcessToClosedPipe(VANTREL_CRC_PATH, {"--tsv"}, input);
  EXPECT_NE(run.status, 0);
  EXPECT_EQ(run.err, "");
}

}  // namespace
}  // namespace vantrel::cli::testing
