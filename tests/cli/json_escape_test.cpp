// Any entry, however odd, comes back as a valid, plain ASCII JSON string
// that reads back as the entry.
#include <gtest/gtest.h>

#include "json_lines.h"
#include "tool_process.h"

namespace vantrel::cli::testing {
namespace {

struct Escape {
  const char* name;
  std::string entry;    // the argument's bytes
  std::string written;  // the JSON string literal on the line
  std::string decoded;  // what a JSON reader makes of it, as UTF-8
};

void PrintTo(const Escape& e, std::ostream* os) { *os << e.name; }

class JsonEscaping : public ::testing::TestWithParam<Escape> {};

TEST_P(JsonEscaping, WritesAValidAsciiStringThatReadsBack) {
  const Escape& e = GetParam();
  if (const auto why = ::vantrel::testing::WhyArgumentsCannotPass({e.entry})) GTEST_SKIP() << *why;
  const ToolRun run = RunTool({"--json", e.entry});
  EXPECT_EQ(run.status, 1);  // none of these is a byte entry
  const std::string prefix = "{\"entry\": " + e.written + ", \"error\": ";
  EXPECT_EQ(run.out.substr(0, prefix.size()), prefix);
  for (const char c : run.out) {
    EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << "byte " << int(c);
  }
  const auto lines = JsonLines(run.out);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["entry"], e.decoded);
  // Standard error shows the entry in the same escaped form.
  EXPECT_NE(run.err.find("entry " + e.written + ":"), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonEscaping,
    ::testing::Values(Escape{"Quote", "a\"b", R"("a\"b")", "a\"b"},
                      Escape{"Backslash", "a\\b", R"("a\\b")", "a\\b"},
                      Escape{"Slash", "a/b", R"("a/b")", "a/b"},
                      // The tab is dropped, as blanks are.
                      Escape{"ShortEscapes", "\b\f\n\r\t", R"("\b\f\n\r")", "\b\f\n\r"},
                      Escape{"OtherControls", "\x01\x1F\x1B[31m", R"("\u0001\u001F\u001B[31m")",
                             "\x01\x1F\x1B[31m"},
                      Escape{"Delete", "\x7F", R"("\u007F")", "\x7F"},
                      Escape{"TwoByteCharacter", "\xC3\xA9", R"("\u00E9")", "\xC3\xA9"},
                      Escape{"ThreeByteCharacter", "\xE2\x82\xAC", R"("\u20AC")", "\xE2\x82\xAC"},
                      Escape{"LineSeparator", "\xE2\x80\xA8", R"("\u2028")", "\xE2\x80\xA8"},
                      Escape{"FourByteCharacterAsSurrogatePair", "\xF0\x9F\x98\x80",
                             R"("\uD83D\uDE00")", "\xF0\x9F\x98\x80"},
                      Escape{"InvalidBytes", "\xFF\xC3", R"("\uFFFD\uFFFD")",
                             "\xEF\xBF\xBD\xEF\xBF\xBD"},
                      Escape{"EncodedSurrogate", "\xED\xA0\x80", R"("\uFFFD\uFFFD\uFFFD")",
                             "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}),
    [](const ::testing::TestParamInfo<Escape>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantrel::cli::testing
