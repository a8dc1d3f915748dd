// Bold entry lines on a terminal that can show bold, unless NO_COLOR asks
// for none.
#include <gtest/gtest.h>

#include "tool_process.h"

namespace vantrel::cli::testing {
namespace {

struct TerminalCase {
  const char* name;
  // This list is the child's whole environment, with nothing inherited, so the empty list in
  // TermUnset leaves TERM unset even when the shell running the tests sets it.
  std::vector<std::string> environment;
  bool bold;
};

void PrintTo(const TerminalCase& c, std::ostream* os) { *os << c.name; }

class OnATerminal : public ::testing::TestWithParam<TerminalCase> {};

TEST_P(OnATerminal, EntryLineIsBoldOnlyWhereItCanShow) {
  // Skips before the tool is started, as there is no terminal to run it on.
  if (!::vantrel::testing::HasPseudoTerminals()) {
    GTEST_SKIP() << "Windows has no pseudo-terminals; a console's bold is tested in platform_test";
  }
  const std::string shown = RunToolOnTerminal({"01"}, GetParam().environment);
  // Asserted first, because empty output would otherwise pass the rows that expect no bold. The
  // search stays within one line, so a terminal that turns line ends into CR LF does not matter.
  ASSERT_NE(shown.find("Reverse CRC-16  C1C0"), std::string::npos) << shown;
  // ESC [1m turns bold on and ESC [0m resets it. Comparing the find result with the expected flag
  // lets one check serve both kinds of row.
  EXPECT_EQ(shown.find("\x1b[1mEntry: 01\x1b[0m") != std::string::npos, GetParam().bold) << shown;
  if (!GetParam().bold) {
    // A plain run must hold no escape character at all, not merely lack this bold pair.
    EXPECT_EQ(shown.find('\x1b'), std::string::npos) << shown;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OnATerminal,
    ::testing::Values(TerminalCase{"NoColorUnset", {"TERM=xterm"}, true},
                      TerminalCase{"NoColorEmpty", {"TERM=xterm", "NO_COLOR="}, true},
                      TerminalCase{"NoColorSet", {"TERM=xterm", "NO_COLOR=1"}, false},
                      // Only a terminal that can show bold gets it.
                      TerminalCase{"DumbTerminal", {"TERM=dumb"}, false},
                      TerminalCase{"TermEmpty", {"TERM="}, false},
                      TerminalCase{"TermUnset", {}, false}),
    [](const ::testing::TestParamInfo<TerminalCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
}  // namespace vantrel::cli::testing
