// A refused entry's JSON record in every command: its start cut before a
// whole character, its length in 16-bit characters; and check without a
// setting, which splits each match at its own width.
#include <gtest/gtest.h>

#include "tool_process.h"

namespace vantrel::cli::testing {
namespace {

// 63 "G", a character beyond 16 bits (two 16-bit characters), then "AB":
// 67 16-bit characters, 69 bytes of UTF-8.
const std::string kSixtyThree(63, 'G');
const std::string kEntry = kSixtyThree +
                           "\xF0\x9F\x98\x80"
                           "AB";

struct RecordRow {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  std::string out;  // all of standard output
};

void PrintTo(const RecordRow& row, std::ostream* os) { *os << row.name; }

class RefusalRecord : public ::testing::TestWithParam<RecordRow> {};

TEST_P(RefusalRecord, IsCutBeforeAWholeCharacter) {
  const RecordRow& row = GetParam();
  const ToolRun run = RunTool(row.args, row.input);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, row.out);
}

std::string Record(const char* key) {
  return std::string("{\"") + key + "\": \"" + kSixtyThree +
         "\", \"error\": \"character 'G' at position 1 is not a hexadecimal digit\", "
         "\"length\": 67}\n";
}

INSTANTIATE_TEST_SUITE_P(
    Commands, RefusalRecord,
    ::testing::Values(
        RecordRow{"FourResults", {"--json", kEntry}, "", Record("entry")},
        RecordRow{"FourResultsFromInput", {"--json"}, kEntry + "\n", Record("entry")},
        RecordRow{"Model", {"--json", "--model", "CRC-A", kEntry}, "", Record("entry")},
        RecordRow{"Append", {"append", "--json", "--model", "CRC-A", kEntry}, "", Record("entry")},
        RecordRow{"Check", {"check", "--json", kEntry}, "", Record("frame")},
        RecordRow{"CheckFromInput", {"check", "--json"}, kEntry + "\n", Record("frame")},
        RecordRow{"CheckWithASetting",
                  {"check", "--json", "--model", "CRC-A", kEntry},
                  "",
                  Record("frame")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CheckEverySetting, SplitsEachMatchAtItsOwnWidth) {
  const ToolRun json = RunTool({"check", "--json", "01020304056A"});
  EXPECT_EQ(json.out,
            "{\"frame\": \"01020304056A\", \"matches\": [{\"model\": \"CRC-8/HITAG\", \"width\": "
            "8, \"poly\": \"1D\", \"init\": \"FF\", \"refin\": false, \"refout\": false, "
            "\"xorout\": \"00\", \"data\": \"0102030405\", \"sent\": \"6A\", \"swapped\": "
            "false}]}\n");
  const ToolRun text = RunTool({"check", "01020304056A"});
  EXPECT_EQ(text.out, "Frame: 01020304056A\n  fits     CRC-8/HITAG  (8-bit CRC 6A)\n");
}

struct FormRow {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  std::string out;  // all of standard output
};

void PrintTo(const FormRow& row, std::ostream* os) { *os << row.name; }

class CopiedForms : public ::testing::TestWithParam<FormRow> {};

TEST_P(CopiedForms, AreFramesForModelsFrameCommandsAndSearch) {
  const FormRow& row = GetParam();
  const ToolRun run = RunTool(row.args, row.input);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, row.out);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CopiedForms,
    ::testing::Values(
        FormRow{
            "ModelCArray", {"--tsv", "--model", "CRC-A", "{0x50, 0x00}"}, "", "5000\tCD57\t57CD\n"},
        FormRow{"ModelCommentsFromInput",
                {"--tsv", "--model", "CRC-A"},
                "# HLTA\n50:00 # halt\n",
                "5000\tCD57\t57CD\n"},
        FormRow{"AppendPrefixed", {"append", "--model", "CRC-A", "0x50 0x00"}, "", "500057CD\n"},
        FormRow{
            "CheckDashes", {"check", "--model", "CRC-A", "50-00-57-CD"}, "", "right  5000 57CD\n"},
        FormRow{"CheckCommentLineSkipped",
                {"check", "--model", "CRC-A"},
                "# capture\n50 00 57 CD  # HLTA\n",
                "right  5000 57CD\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantrel::cli::testing
