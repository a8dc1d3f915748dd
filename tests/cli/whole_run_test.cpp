// Whole runs in byte entry through the built tool, in both output forms.
#include <gtest/gtest.h>

#include <array>

#include "json_lines.h"
#include "tool_process.h"

namespace vantrel::cli::testing {
namespace {

const std::array<std::string, 4> kNames{"Reverse CRC-16", "Reverse CCITT", "Forward CCITT",
                                        "Forward CRC-16"};

struct WholeRun {
  const char* entry;
  const char* start;  // --start argument
  bool complement;
  const char* startCaption;              // as the JSON names it
  std::array<const char*, 4> texts;      // CheckSum1 to Checksum4
  std::array<const char*, 4> registers;  // each in its variant's reading
};

void PrintTo(const WholeRun& run, std::ostream* os) {
  *os << '"' << run.entry << "\" " << run.start << (run.complement ? " complement" : "");
}

std::vector<std::string> JsonArgs(const WholeRun& run) {
  std::vector<std::string> args{"--json", "--start", run.start};
  if (run.complement) args.push_back("--complement");
  args.push_back(run.entry);
  return args;
}

class WholeRunJson : public ::testing::TestWithParam<WholeRun> {};

TEST_P(WholeRunJson, GivesTheWindowsFourResults) {
  const WholeRun& row = GetParam();
  const ToolRun run = RunTool(JsonArgs(row));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const auto lines = JsonLines(run.out);
  ASSERT_EQ(lines.size(), 1u);
  const nlohmann::json& line = lines[0];

  // Exactly the documented keys.
  std::vector<std::string> keys;
  for (const auto& item : line.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"complement", "entry", "mode", "results", "start"}));
  EXPECT_EQ(line["entry"], row.entry);
  EXPECT_EQ(line["mode"], "byte");
  EXPECT_EQ(line["start"], row.startCaption);
  EXPECT_EQ(line["complement"], row.complement);
  ASSERT_EQ(line["results"].size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    const nlohmann::json& result = line["results"][i];
    // The four keys of the result, then the parameters of its model.
    EXPECT_EQ(result.size(), 10u);
    const std::string caption = row.startCaption;
    EXPECT_EQ(result["width"], 16);
    EXPECT_EQ(result["poly"], i == 0 || i == 3 ? "8005" : "1021");
    EXPECT_EQ(result["init"], caption == "0000h" ? "0000" : caption == "FFFFh" ? "FFFF" : "89EC");
    EXPECT_EQ(result["refin"], i < 2);
    EXPECT_EQ(result["refout"], i < 2);
    EXPECT_EQ(result["xorout"], row.complement ? "FFFF" : "0000");
    EXPECT_EQ(result["name"], kNames[i]);
    EXPECT_EQ(result["text"], row.texts[i]) << kNames[i];
    EXPECT_EQ(result["register"], row.registers[i]) << kNames[i];
    EXPECT_TRUE(result.contains("model"));
  }
}

// Rows: the check entry (the ASCII digits 1 to 9), the empty
// entry, which leaves each register at its preset, and the single byte 01.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, WholeRunJson,
    ::testing::Values(
        //       entry                 --start   complement caption
        //       texts                              registers
        WholeRun{"313233343536373839", "0000",   false, "0000h",
                 {"3DBB", "8921", "31C3", "FEE8"}, {"BB3D", "2189", "31C3", "FEE8"}},
        WholeRun{"313233343536373839", "FFFF",   false, "FFFFh",
                 {"374B", "916F", "29B1", "AEE7"}, {"4B37", "6F91", "29B1", "AEE7"}},
        WholeRun{"313233343536373839", "ffffh",  true,  "FFFFh",
                 {"C8B4", "6E90", "D64E", "5118"}, {"B4C8", "906E", "D64E", "5118"}},
        WholeRun{"313233343536373839", "3791",   false, "3791h",
                 {"DEDF", "B126", "2D23", "39CE"}, {"DFDE", "26B1", "2D23", "39CE"}},
        WholeRun{"313233343536373839", "0x0000", true,  "0000h",
                 {"C244", "76DE", "CE3C", "0117"}, {"44C2", "DE76", "CE3C", "0117"}},
        WholeRun{"",                   "0000",   false, "0000h",
                 {"0000", "0000", "0000", "0000"}, {"0000", "0000", "0000", "0000"}},
        WholeRun{"",                   "FFFF",   false, "FFFFh",
                 {"FFFF", "FFFF", "FFFF", "FFFF"}, {"FFFF", "FFFF", "FFFF", "FFFF"}},
        WholeRun{"",                   "3791H",  false, "3791h",
                 {"9137", "9137", "89EC", "89EC"}, {"3791", "3791", "89EC", "89EC"}},
        WholeRun{"",                   "3791",   true,  "3791h",
                 {"6EC8", "6EC8", "7613", "7613"}, {"C86E", "C86E", "7613", "7613"}},
        WholeRun{"01",                 "0000",   false, "0000h",
                 {"C1C0", "8911", "1021", "8005"}, {"C0C1", "1189", "1021", "8005"}},
        // Lower-case digits and a lone last digit: the bytes AB and CC.
        WholeRun{"abc",                "0000",   false, "0000h",
                 {"7F65", "3747", "D944", "78A1"}, {"657F", "4737", "D944", "78A1"}}));
// clang-format on

struct HumanRun {
  const char* name;
  std::vector<std::string> args;
  const char* out;
};

void PrintTo(const HumanRun& run, std::ostream* os) { *os << run.name; }

class WholeRunHuman : public ::testing::TestWithParam<HumanRun> {};

TEST_P(WholeRunHuman, PrintsAlignedBlocks) {
  const ToolRun run = RunTool(GetParam().args);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WholeRunHuman,
    ::testing::Values(HumanRun{"Start0000",
                               {"313233343536373839"},
                               "Entry: 313233343536373839\n"
                               "Reverse CRC-16  3DBB  CRC-16/ARC\n"
                               "Reverse CCITT   8921  CRC-16/KERMIT\n"
                               "Forward CCITT   31C3  CRC-16/XMODEM\n"
                               "Forward CRC-16  FEE8  CRC-16/UMTS\n"},
                      HumanRun{"StartFFFF",
                               {"--start", "FFFF", "313233343536373839"},
                               "Entry: 313233343536373839\n"
                               "Reverse CRC-16  374B  CRC-16/MODBUS\n"
                               "Reverse CCITT   916F  CRC-16/MCRF4XX\n"
                               "Forward CCITT   29B1  CRC-16/IBM-3740\n"
                               "Forward CRC-16  AEE7  CRC-16/CMS\n"},
                      HumanRun{"StartFFFFComplement",
                               {"--complement", "313233343536373839", "--start=FFFF"},
                               "Entry: 313233343536373839\n"
                               "Reverse CRC-16  C8B4  CRC-16/USB\n"
                               "Reverse CCITT   6E90  CRC-16/IBM-SDLC\n"
                               "Forward CCITT   D64E  CRC-16/GENIBUS\n"
                               "Forward CRC-16  5118\n"},
                      HumanRun{"Start3791",
                               {"--start", "3791h", "313233343536373839"},
                               "Entry: 313233343536373839\n"
                               "Reverse CRC-16  DEDF\n"
                               "Reverse CCITT   B126  CRC-16/TMS37157\n"
                               "Forward CCITT   2D23\n"
                               "Forward CRC-16  39CE\n"},
                      HumanRun{"SeveralEntries",
                               {"01", "", "00FF"},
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
                               "Forward CRC-16  0202  CRC-16/UMTS\n"},
                      HumanRun{"EntryAfterDoubleDash",
                               {"--bits", "--", "1"},
                               "Entry: 1\n"
                               "Reverse CRC-16  C1C0\n"
                               "Reverse CCITT   8911\n"
                               "Forward CCITT   1021\n"
                               "Forward CRC-16  8005\n"}),
    [](const ::testing::TestParamInfo<HumanRun>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantrel::cli::testing
