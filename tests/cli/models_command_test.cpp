// vantrel-crc models: the catalogue as an aligned table or JSON lines, all
// of it or one width.
#include <gtest/gtest.h>

#include "engine/crc/catalogue.h"
#include "engine/frames/checksum.h"
#include "json_lines.h"
#include "support/golden_case.h"
#include "tool_process.h"

namespace vantrel::cli::testing {
namespace {

// The expected count comes from the engine's own two lists, so a new model needs no change here
// unless it becomes the first or the last. Parsed objects hold their keys sorted, whatever order
// the tool wrote them in, which is why the key lists and dumps below are alphabetical.
TEST(ModelsCommand, JsonGivesEveryModelWithItsParameters) {
  const ToolRun run = RunTool({"models", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const auto models = JsonLines(run.out);
  ASSERT_EQ(models.size(), CrcCatalogue().size() + ChecksumAlgorithms().size());
  for (const auto& model : models) {
    std::vector<std::string> keys;
    for (const auto& item : model.items()) keys.push_back(item.key());
    // An algorithm that is not a CRC has no poly, init, reflection, xorout or residue, so those
    // keys are absent rather than null.
    if (model["kind"] != "crc") {
      EXPECT_EQ(keys,
                (std::vector<std::string>{"aliases", "check", "kind", "name", "options", "width"}));
      continue;
    }
    EXPECT_EQ(keys,
              (std::vector<std::string>{"aliases", "check", "init", "kind", "name", "options",
                                        "poly", "refin", "refout", "residue", "width", "xorout"}))
        << model.dump();
  }
  // The options string is what one passes to get the same model: a CRC spells out its parameters
  // and leaves out --refin and --refout when they are false, while the others, which follow the
  // CRCs, can be chosen by --model alone.
  EXPECT_EQ(models.front().dump(),
            R"({"aliases":[],"check":"4","init":"0","kind":"crc","name":"CRC-3/GSM",)"
            R"("options":"--width 3 --poly 3 --init 0 --xorout 7","poly":"3","refin":false,)"
            R"("refout":false,"residue":"2","width":3,"xorout":"7"})");
  EXPECT_EQ(models.back().dump(),
            R"({"aliases":[],"check":"091E01DE","kind":"adler","name":"ADLER-32",)"
            R"("options":"--model ADLER-32","width":32})");
}

TEST(ModelsCommand, OneWidthInJson) {
  const ToolRun run = RunTool({"models", "--width=32", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto models = JsonLines(run.out);
  // On an empty list the loop below would pass without checking a single model.
  ASSERT_FALSE(models.empty());
  // The checks on CRC-32/ISO-HDLC sit inside an if, so the flag is what makes a missing entry
  // fail.
  bool found = false;
  for (const auto& model : models) {
    EXPECT_EQ(model["width"], 32);
    if (model["name"] == "CRC-32/ISO-HDLC") {
      found = true;
      EXPECT_EQ(model["check"], "CBF43926");
      EXPECT_EQ(model["residue"], "DEBB20E3");
      EXPECT_EQ(model["aliases"][0], "CRC-32");
    }
  }
  EXPECT_TRUE(found);
}

// Columns are as wide as their widest cell plus two spaces: the 24 characters of
// CRC-16/ISO-IEC-14443-3-A put Kind at offset 26. A 16-bit model with a longer name or options
// string would move the columns after it, in the header and in both rows spelled out below.
TEST(ModelsCommand, TableIsAlignedWithAHeader) {
  const ToolRun run = RunTool({"models", "--width", "16"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto lines = Lines(run.out);
  ASSERT_GT(lines.size(), 30u);
  EXPECT_EQ(lines[0],
            "Name                      Kind      Width  Poly    Init    RefIn  RefOut  XorOut  "
            "Check   Residue  Options                                                            "
            "Aliases");
  bool found = false;
  for (const std::string& line : lines) {
    // Padding goes between cells and not after the last one, so a row without aliases ends right
    // after its options, as FLETCHER-16 does.
    EXPECT_FALSE(line.ends_with(" ")) << line;
    if (line.starts_with("CRC-16/ISO-IEC-14443-3-A ")) {
      found = true;
      EXPECT_EQ(line,
                "CRC-16/ISO-IEC-14443-3-A  crc       16     0x1021  0xC6C6  true   true    0x0000  "
                "0xBF05  0x0000   --width 16 --poly 1021 --init C6C6 --refin --refout --xorout "
                "0000  CRC-A");
    }
    // A dash fills each cell that has no meaning for an algorithm other than a CRC, which keeps
    // the later columns in place.
    if (line.starts_with("FLETCHER-16 ")) {
      EXPECT_EQ(line,
                "FLETCHER-16               fletcher  16     -       -       -      -       -       "
                "0x1EDE  -        --model FLETCHER-16");
    }
  }
  EXPECT_TRUE(found);
}

using ::vantrel::testing::GoldenCase;
using ::vantrel::testing::StartsWith;

class ModelsCommandCases : public ::vantrel::testing::GoldenRuns {};

TEST_P(ModelsCommandCases, GiveTheirOutputAndStatus) {
  ::vantrel::testing::ExpectGolden(VANTREL_CRC_BINARY, GetParam());
}

// Width 9 is within 1 to 82, so finding nothing is an answer and not an error: the status is 0,
// with a sentence in table form and no output at all in JSON, where a sentence would not parse as
// a record. Width 0 is outside the range and gives status 2. The last case ends with 1 because
// "models" is refused there as an entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModelsCommandCases,
    ::testing::Values(
        GoldenCase{"NoModelOfThatWidth",
                   {"models", "--width", "9"},
                   "",
                   0,
                   "No catalogue model is 9 bits wide.\n",
                   ""},
        GoldenCase{"NoModelOfThatWidthInJson", {"models", "--json", "--width", "9"}, "", 0, "", ""},
        GoldenCase{"WidthOutOfRange",
                   {"models", "--width", "0"},
                   "",
                   2,
                   "",
                   StartsWith("vantrel-crc: --width \"0\" is not a whole number from 1 to 82\n")},
        GoldenCase{"WidthWithoutValue",
                   {"models", "--width"},
                   "",
                   2,
                   "",
                   StartsWith("vantrel-crc: option --width needs a value\n")},
        GoldenCase{"UnknownOption",
                   {"models", "--bits"},
                   "",
                   2,
                   "",
                   StartsWith("vantrel-crc: unknown option \"--bits\" for models\n")},
        GoldenCase{"Argument",
                   {"models", "16"},
                   "",
                   2,
                   "",
                   StartsWith("vantrel-crc: models takes no argument \"16\"\n")},
        // Only a first argument names the command; elsewhere it is an entry.
        GoldenCase{"NotFirst",
                   {"--tsv", "models"},
                   "",
                   1,
                   "",
                   StartsWith("vantrel-crc: entry \"models\": character 'm' at position 1 is not a "
                              "hexadecimal digit\n")}),
    ::vantrel::testing::GoldenCaseName);

}  // namespace
}  // namespace vantrel::cli::testing
