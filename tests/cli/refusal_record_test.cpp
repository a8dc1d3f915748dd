// A refused entry's JSON record in every command: its start cut before a
// whole character, its length in 16-bit characters; and check without a
// setting, which splits each match at its own width.
#include <gtest/gtest.h>

#include "support/golden_case.h"
#include "tool_process.h"

namespace vantrel::cli::testing {
namespace {

// 63 "G", a character beyond 16 bits (two 16-bit characters), then "AB":
// 67 16-bit characters, 69 bytes of UTF-8.
const std::string kSixtyThree(63, 'G');
// The literal is split before "AB" because a hex escape takes every hex digit that follows it:
// "\x80AB" would be one escape, not the byte 80 and two letters. The character sits at 16-bit
// positions 64 and 65, so a cut after 64 would halve it.
const std::string kEntry = kSixtyThree +
                           "\xF0\x9F\x98\x80"
                           "AB";

using ::vantrel::testing::GoldenCase;

// The suite is tied to its rows by this name; a type of its own keeps them apart from the rows of
// CopiedForms, which has the same base.
class RefusalRecord : public ::vantrel::testing::GoldenRuns {};

TEST_P(RefusalRecord, IsCutBeforeAWholeCharacter) {
  ::vantrel::testing::ExpectGolden(VANTREL_CRC_BINARY, GetParam());
}

// Only the key differs between commands: "entry" where a CRC is computed or appended, "frame" for
// check. The text stops before the wide character with no mark of the cut; a reader can tell from
// the length, which counts the whole entry.
std::string Record(const char* key) {
  // The std::string comes first so that each + joins text; two pointers to characters cannot be
  // added.
  return std::string("{\"") + key + "\": \"" + kSixtyThree +
         "\", \"error\": \"character 'G' at position 1 is not a hexadecimal digit\", "
         "\"length\": 67}\n";
}

// The message on standard error, from an argument or from line 1.
const std::string kMessage = "vantrel-crc: entry \"" + std::string(32, 'G') +
                             "...\": character 'G' at position 1 is not a hexadecimal digit\n";
const std::string kLineMessage = "vantrel-crc: line 1: " + kMessage.substr(13);

// Each row expects status 1 with both the record on standard output and the message on standard
// error. The same record is expected from an argument and from standard input; only the message
// gains its line number.
INSTANTIATE_TEST_SUITE_P(
    Commands, RefusalRecord,
    ::testing::Values(
        GoldenCase{"FourResults", {"--json", kEntry}, "", 1, Record("entry"), kMessage.c_str()},
        GoldenCase{"FourResultsFromInput",
                   {"--json"},
                   kEntry + "\n",
                   1,
                   Record("entry"),
                   kLineMessage.c_str()},
        GoldenCase{"Model",
                   {"--json", "--model", "CRC-A", kEntry},
                   "",
                   1,
                   Record("entry"),
                   kMessage.c_str()},
        GoldenCase{"Append",
                   {"append", "--json", "--model", "CRC-A", kEntry},
                   "",
                   1,
                   Record("entry"),
                   kMessage.c_str()},
        GoldenCase{"Check", {"check", "--json", kEntry}, "", 1, Record("frame"), kMessage.c_str()},
        GoldenCase{"CheckFromInput",
                   {"check", "--json"},
                   kEntry + "\n",
                   1,
                   Record("frame"),
                   kLineMessage.c_str()},
        GoldenCase{"CheckWithASetting",
                   {"check", "--json", "--model", "CRC-A", kEntry},
                   "",
                   1,
                   Record("frame"),
                   kMessage.c_str()}),
    ::vantrel::testing::GoldenCaseName);

// At width 8 the last of the six bytes is the CRC (6A) and five are data; a 16-bit setting would
// take 056A instead. The odds hang together: 1 - e^-0.0946355 is 0.0902955, and its inverse, about
// 11.07, gives the "1 in 11" of the text.
TEST(CheckEverySetting, SplitsEachMatchAtItsOwnWidth) {
  const ToolRun json = RunTool({"check", "--json", "01020304056A"});
  EXPECT_EQ(json.out,
            "{\"frame\": \"01020304056A\", \"matches\": [{\"model\": \"CRC-8/HITAG\", \"width\": "
            "8, \"poly\": \"1D\", \"init\": \"FF\", \"refin\": false, \"refout\": false, "
            "\"xorout\": \"00\", \"data\": \"0102030405\", \"sent\": \"6A\", \"swapped\": "
            "false}], \"odds\": {\"one_frame\": 256, \"these_frames\": 256, \"tried\": 112, "
            "\"expected_fits\": 0.0946355, \"chance\": 0.0902955, \"likely_chance\": true, "
            "\"text\": \"1 in 256 for one frame; 112 parameter sets tried: chance alone gives a "
            "fit about 1 in 11\"}}\n");
  const ToolRun text = RunTool({"check", "01020304056A"});
  EXPECT_EQ(text.out,
            "Frame: 01020304056A\n  fits     CRC-8/HITAG  (8-bit CRC 6A)\n"
            "  Chance: 1 in 256 for one frame; 112 parameter sets tried: chance alone gives a fit "
            "about 1 in 11 (likely chance: more frames would tell).\n");
}

class CopiedForms : public ::vantrel::testing::GoldenRuns {};

TEST_P(CopiedForms, AreFramesForModelsFrameCommandsAndSearch) {
  ::vantrel::testing::ExpectGolden(VANTREL_CRC_BINARY, GetParam());
}

// The rows write the same two bytes, 50 00, in different ways: braces and commas, 0x prefixes,
// colons, dashes, comments. CRC-A gives CD57, sent low byte first, so append ends in 57CD and
// check splits the same 57CD off. A line that holds only a comment gives no row of output.
INSTANTIATE_TEST_SUITE_P(Commands, CopiedForms,
                         ::testing::Values(GoldenCase{"ModelCArray",
                                                      {"--tsv", "--model", "CRC-A", "{0x50, 0x00}"},
                                                      "",
                                                      0,
                                                      "5000\tCD57\t57CD\n",
                                                      ""},
                                           GoldenCase{"ModelCommentsFromInput",
                                                      {"--tsv", "--model", "CRC-A"},
                                                      "# HLTA\n50:00 # halt\n",
                                                      0,
                                                      "5000\tCD57\t57CD\n",
                                                      ""},
                                           GoldenCase{"AppendPrefixed",
                                                      {"append", "--model", "CRC-A", "0x50 0x00"},
                                                      "",
                                                      0,
                                                      "500057CD\n",
                                                      ""},
                                           GoldenCase{"CheckDashes",
                                                      {"check", "--model", "CRC-A", "50-00-57-CD"},
                                                      "",
                                                      0,
                                                      "right  5000 57CD\n",
                                                      ""},
                                           GoldenCase{"CheckCommentLineSkipped",
                                                      {"check", "--model", "CRC-A"},
                                                      "# capture\n50 00 57 CD  # HLTA\n",
                                                      0,
                                                      "right  5000 57CD\n",
                                                      ""}),
                         ::vantrel::testing::GoldenCaseName);

}  // namespace
}  // namespace vantrel::cli::testing
