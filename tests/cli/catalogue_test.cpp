// The catalogue name of each of the 24 byte entry settings, and the check
// value ("123456789") that proves it.
#include <gtest/gtest.h>

#include "json_lines.h"
#include "tool_process.h"

namespace vantrel::cli::testing {
namespace {

// Each Setting is one expected result: a start value, the complement flag and a variant, with the
// register and model name that must come back. The parameterised test starts the tool once per
// Setting on the same nine bytes, takes the first JSON line and picks the entry of its results
// array that the variant indexes. One run reports several variants, so the cases that share a
// start and complement repeat the same command and look at different entries.
struct Setting {
  const char* start;
  bool complement;
  std::size_t variant;  // 0 Reverse CRC-16, 1 Reverse CCITT, 2 Forward CCITT, 3 Forward CRC-16
  const char* reg;      // register after "123456789"
  const char* model;    // nullptr: no catalogue algorithm
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// Setting. Without it a failing case would be printed as raw bytes.
void PrintTo(const Setting& s, std::ostream* os) {
  *os << s.start << (s.complement ? " complement" : "") << " variant " << s.variant;
}

class CatalogueNames : public ::testing::TestWithParam<Setting> {};

TEST_P(CatalogueNames, NameTheAlgorithmWhoseCheckValueMatches) {
  const Setting& s = GetParam();
  // The entry is the ASCII text 123456789 in hexadecimal: 31 is '1' and 39 is '9'.
  std::vector<std::string> args{"--json", "--start", s.start, "313233343536373839"};
  // The option goes after the entry, so the test also relies on options being accepted there.
  if (s.complement) args.push_back("--complement");
  const ToolRun run = RunTool(args);
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json result = JsonLines(run.out).at(0)["results"][s.variant];
  // A complemented case expects the bitwise inverse of its plain twin: BB3D and 44C2 for start
  // 0000, variant 0.
  EXPECT_EQ(result["register"], s.reg);
  // A null pointer cannot be compared as a JSON string, so a setting without an algorithm is
  // checked for an explicit JSON null.
  if (s.model == nullptr) {
    EXPECT_TRUE(result["model"].is_null()) << result["model"];
  } else {
    EXPECT_EQ(result["model"], s.model);
  }
}

// Registers as the catalogue gives the check values of the named algorithms.
INSTANTIATE_TEST_SUITE_P(Cases, CatalogueNames,
                         ::testing::Values(Setting{"0000", false, 0, "BB3D", "CRC-16/ARC"},
                                           Setting{"0000", false, 1, "2189", "CRC-16/KERMIT"},
                                           Setting{"0000", false, 2, "31C3", "CRC-16/XMODEM"},
                                           Setting{"0000", false, 3, "FEE8", "CRC-16/UMTS"},
                                           Setting{"0000", true, 0, "44C2", "CRC-16/MAXIM-DOW"},
                                           Setting{"0000", true, 1, "DE76", nullptr},
                                           Setting{"0000", true, 2, "CE3C", "CRC-16/GSM"},
                                           Setting{"0000", true, 3, "0117", nullptr},
                                           Setting{"FFFF", false, 0, "4B37", "CRC-16/MODBUS"},
                                           Setting{"FFFF", false, 1, "6F91", "CRC-16/MCRF4XX"},
                                           Setting{"FFFF", false, 2, "29B1", "CRC-16/IBM-3740"},
                                           Setting{"FFFF", false, 3, "AEE7", "CRC-16/CMS"},
                                           Setting{"FFFF", true, 0, "B4C8", "CRC-16/USB"},
                                           Setting{"FFFF", true, 1, "906E", "CRC-16/IBM-SDLC"},
                                           Setting{"FFFF", true, 2, "D64E", "CRC-16/GENIBUS"},
                                           Setting{"FFFF", true, 3, "5118", nullptr},
                                           Setting{"3791", false, 0, "DFDE", nullptr},
                                           Setting{"3791", false, 1, "26B1", "CRC-16/TMS37157"},
                                           Setting{"3791", false, 2, "2D23", nullptr},
                                           Setting{"3791", false, 3, "39CE", nullptr},
                                           Setting{"3791", true, 0, "2021", nullptr},
                                           Setting{"3791", true, 1, "D94E", nullptr},
                                           Setting{"3791", true, 2, "D2DC", nullptr},
                                           Setting{"3791", true, 3, "C631", nullptr}));

}  // namespace
}  // namespace vantrel::cli::testing
