// Whole runs in byte entry through the built tool, in both output forms.
#include <gtest/gtest.h>

#include <array>

#include "engine/calculator.h"
#include "engine/given_values.h"
#include "json_lines.h"
#include "support/golden_case.h"
#include "tool_process.h"

namespace vantrel::cli::testing {
namespace {

// The order is that of the engine's results and the JSON array: the reverse variants at 0 and 1,
// the forward ones at 2 and 3. RegisterOf and the checks on poly, refin and refout depend on these
// positions.
const std::array<std::string, 4> kNames{"Reverse CRC-16", "Reverse CCITT", "Forward CCITT",
                                        "Forward CRC-16"};

struct WholeRun {
  const char* entry;
  // Passed on exactly as spelled, since accepting 3791, 3791H, ffffh and 0x0000 is part of what
  // the rows test.
  const char* start;  // --start argument
  bool complement;
  // One form for all spellings: 0x0000 and 0000 both become 0000h.
  const char* startCaption;  // as the JSON names it
  int startBox;              // the start value box the argument ticks, 1 to 3
};

// Names the row by its settings in failure messages, with quotes so that the empty entry can be
// seen.
void PrintTo(const WholeRun& run, std::ostream* os) {
  *os << '"' << run.entry << "\" " << run.start << (run.complement ? " complement" : "");
}

std::vector<std::string> JsonArgs(const WholeRun& run) {
  std::vector<std::string> args{"--json", "--start", run.start};
  if (run.complement) args.push_back("--complement");
  // Added even when it is empty: an empty argument is still an entry, and the tool is expected to
  // answer it with a full result line.
  args.push_back(run.entry);
  return args;
}

// The four result texts the engine gives in byte entry, as the window
// would show them.
std::array<std::string, 4> EngineTexts(const WholeRun& run) {
  const std::string entry(run.entry);
  // The start value is chosen here by box number and in the tool by text, so a row's start and
  // startBox must mean the same value, or the two runs differ.
  GivenValues values(Text(entry.begin(), entry.end()), true, run.startBox, run.complement);
  Calculator calculator(values);
  // The entry fields must be set up before Calculate, which leaves its results in values; that
  // object therefore has to outlive the calculator's work.
  calculator.SetByteEntryFields();
  calculator.Calculate();
  std::array<std::string, 4> texts;
  for (std::size_t i = 0; i < 4; ++i)
    texts[i].assign(values.results[i].begin(), values.results[i].end());
  return texts;
}

// The register value of a result text: a reverse result shows its low byte
// first, a forward one its high byte first.
std::string RegisterOf(const std::string& text, std::size_t variant) {
  // For example, the reverse text 3DBB becomes BB3D, while the forward text 31C3 stays as it is.
  // The text must have four digits.
  return variant < 2 ? text.substr(2, 2) + text.substr(0, 2) : text;
}

class WholeRunJson : public ::testing::TestWithParam<WholeRun> {};

TEST_P(WholeRunJson, GivesTheWindowsFourResults) {
  const WholeRun& row = GetParam();
  const ToolRun run = RunTool(JsonArgs(row));
  // Stops here on a failed run, so that the messages are shown instead of an error from parsing
  // missing output.
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const auto lines = JsonLines(run.out);
  // One entry gives one line.
  ASSERT_EQ(lines.size(), 1u);
  const nlohmann::json& line = lines[0];

  // Exactly the documented keys.
  std::vector<std::string> keys;
  // The JSON library keeps an object's keys sorted, so the expected list is alphabetical and says
  // nothing about the order in which the tool prints them.
  for (const auto& item : line.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"complement", "entry", "mode", "results", "start"}));
  EXPECT_EQ(line["entry"], row.entry);
  EXPECT_EQ(line["mode"], "byte");
  EXPECT_EQ(line["start"], row.startCaption);
  // A JSON boolean, not a word or a number.
  EXPECT_EQ(line["complement"], row.complement);
  ASSERT_EQ(line["results"].size(), 4u);
  // The expected texts come from the engine, so rows such as the odd-length "abc" need no result
  // worked out by hand; what is tested is that the tool passes entry and settings on unchanged.
  const std::array<std::string, 4> texts = EngineTexts(row);
  for (std::size_t i = 0; i < 4; ++i) {
    const nlohmann::json& result = line["results"][i];
    // The four keys of the result, then the parameters of its model.
    EXPECT_EQ(result.size(), 10u);
    // The checks below name all ten keys, so a new key has to be added here as well as to the
    // count. The caption becomes a std::string because comparing two char pointers would compare
    // addresses.
    const std::string caption = row.startCaption;
    EXPECT_EQ(result["width"], 16);
    // The CRC-16 variants stand at both ends of the array and the CCITT ones in the middle.
    EXPECT_EQ(result["poly"], i == 0 || i == 3 ? "8005" : "1021");
    // The model's init is the start value with its 16 bits mirrored: 3791 is 0011 0111 1001 0001,
    // which read backwards is 1000 1001 1110 1100, or 89EC. 0000 and FFFF mirror to themselves.
    // The same init is expected for all four variants.
    EXPECT_EQ(result["init"], caption == "0000h" ? "0000" : caption == "FFFFh" ? "FFFF" : "89EC");
    // The reverse variants reflect both input and output, the forward ones neither.
    EXPECT_EQ(result["refin"], i < 2);
    EXPECT_EQ(result["refout"], i < 2);
    // Complementing the result is the same as a final XOR with FFFF.
    EXPECT_EQ(result["xorout"], row.complement ? "FFFF" : "0000");
    EXPECT_EQ(result["name"], kNames[i]);
    EXPECT_EQ(result["text"], texts[i]) << kNames[i];
    EXPECT_EQ(result["register"], RegisterOf(texts[i], i)) << kNames[i];
    // Presence is all that is checked, because not every setting has a named model: the plain
    // output for FFFF with complement prints no name beside Forward CRC-16.
    EXPECT_TRUE(result.contains("model"));
  }
}

// The register of a reverse result is its text with the bytes swapped.
TEST(WholeRunJson, ReverseRegistersAreTheirTextsSwapped) {
  // The entry is the digits 1 to 9 as ASCII bytes, the usual check input for CRCs, with the
  // default start value 0000.
  const ToolRun run = RunTool({"--json", "313233343536373839"});
  ASSERT_EQ(run.status, 0) << run.err;
  // A copy, not a reference, as the parsed lines are a temporary that is gone after this
  // statement. at(0) throws if there is no line, which fails the test.
  const nlohmann::json results = JsonLines(run.out).at(0)["results"];
  // Written out rather than taken from the engine, so this also guards RegisterOf: the plain form
  // shows 3DBB for the same entry.
  EXPECT_EQ(results[0]["register"], "BB3D");
  EXPECT_EQ(results[1]["register"], "2189");
  // Forward registers read the same as their texts, so a swap applied to all four variants would
  // fail here.
  EXPECT_EQ(results[2]["register"], "31C3");
  EXPECT_EQ(results[3]["register"], "FEE8");
}

// Rows: the spellings of --start and the complement, each compared with the
// engine's run of the same entry and settings (the results table itself is
// the engine's).
INSTANTIATE_TEST_SUITE_P(
    Cases, WholeRunJson,
    ::testing::Values(WholeRun{"313233343536373839", "0000", false, "0000h", 1},
                      WholeRun{"313233343536373839", "ffffh", true, "FFFFh", 2},
                      WholeRun{"313233343536373839", "3791", false, "3791h", 3},
                      WholeRun{"313233343536373839", "0x0000", true, "0000h", 1},
                      WholeRun{"", "3791H", false, "3791h", 3},
                      WholeRun{"abc", "FFFF", false, "FFFFh", 2}));

using ::vantrel::testing::GoldenCase;

// Keeps the plain-text rows in a suite apart from the JSON ones, with the golden-case support as
// its base.
class WholeRunHuman : public ::vantrel::testing::GoldenRuns {};

TEST_P(WholeRunHuman, PrintsAlignedBlocks) {
  ::vantrel::testing::ExpectGolden(VANTREL_CRC_BINARY, GetParam());
}

// Names are padded to one width so the values line up, and a blank line separates entries without
// one before the first. The model name is left out where none fits, as for three of the four
// variants at 3791. Complementing inverts each digit: 374B becomes C8B4. The row with --start=FFFF
// last shows that options may follow the entry, and the one with a double dash that what comes
// after it is an entry. The empty entry leaves the start value 0000 as its result, and the single
// bit 1 gives the same values as the byte 01.
INSTANTIATE_TEST_SUITE_P(Cases, WholeRunHuman,
                         ::testing::Values(GoldenCase{"Start0000",
                                                      {"313233343536373839"},
                                                      "",
                                                      0,
                                                      "Entry: 313233343536373839\n"
                                                      "Reverse CRC-16  3DBB  CRC-16/ARC\n"
                                                      "Reverse CCITT   8921  CRC-16/KERMIT\n"
                                                      "Forward CCITT   31C3  CRC-16/XMODEM\n"
                                                      "Forward CRC-16  FEE8  CRC-16/UMTS\n",
                                                      ""},
                                           GoldenCase{"StartFFFF",
                                                      {"--start", "FFFF", "313233343536373839"},
                                                      "",
                                                      0,
                                                      "Entry: 313233343536373839\n"
                                                      "Reverse CRC-16  374B  CRC-16/MODBUS\n"
                                                      "Reverse CCITT   916F  CRC-16/MCRF4XX\n"
                                                      "Forward CCITT   29B1  CRC-16/IBM-3740\n"
                                                      "Forward CRC-16  AEE7  CRC-16/CMS\n",
                                                      ""},
                                           GoldenCase{"StartFFFFComplement",
                                                      {"--complement", "313233343536373839",
                                                       "--start=FFFF"},
                                                      "",
                                                      0,
                                                      "Entry: 313233343536373839\n"
                                                      "Reverse CRC-16  C8B4  CRC-16/USB\n"
                                                      "Reverse CCITT   6E90  CRC-16/IBM-SDLC\n"
                                                      "Forward CCITT   D64E  CRC-16/GENIBUS\n"
                                                      "Forward CRC-16  5118\n",
                                                      ""},
                                           GoldenCase{"Start3791",
                                                      {"--start", "3791h", "313233343536373839"},
                                                      "",
                                                      0,
                                                      "Entry: 313233343536373839\n"
                                                      "Reverse CRC-16  DEDF\n"
                                                      "Reverse CCITT   B126  CRC-16/TMS37157\n"
                                                      "Forward CCITT   2D23\n"
                                                      "Forward CRC-16  39CE\n",
                                                      ""},
                                           GoldenCase{"SeveralEntries",
                                                      {"01", "", "00FF"},
                                                      "",
                                                      0,
                                                      "Entry: 01\n"
                                                      "Reverse CRC-16  C1C0  CRC-16/ARC\n"
                                                      "Reverse CCITT   8911  CRC-16/KERMIT\n"
                                                      "Forward CCITT   1021  CRC-16/XMODEM\n"
                                                      "Forward CRC-16  8005  CRC-16/UMTS\n"
                                                      "\n"
                                                      "Entry: (empty)\n"
                                                      "Reverse CRC-16  0000  CRC-16/ARC\n"
                                                      "Reverse CCITT   0000  CRC-16/KERMIT\n"
                                                      "Forward CCITT   0000  CRC-16/XMODEM\n"
                                                      "Forward CRC-16  0000  CRC-16/UMTS\n"
                                                      "\n"
                                                      "Entry: 00FF\n"
                                                      "Reverse CRC-16  4040  CRC-16/ARC\n"
                                                      "Reverse CCITT   780F  CRC-16/KERMIT\n"
                                                      "Forward CCITT   1EF0  CRC-16/XMODEM\n"
                                                      "Forward CRC-16  0202  CRC-16/UMTS\n",
                                                      ""},
                                           GoldenCase{"EntryAfterDoubleDash",
                                                      {"--bits", "--", "1"},
                                                      "",
                                                      0,
                                                      "Entry: 1\n"
                                                      "Reverse CRC-16  C1C0\n"
                                                      "Reverse CCITT   8911\n"
                                                      "Forward CCITT   1021\n"
                                                      "Forward CRC-16  8005\n",
                                                      ""}),
                         ::vantrel::testing::GoldenCaseName);

}  // namespace
}  // namespace vantrel::cli::testing
