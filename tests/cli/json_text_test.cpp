// JSON string literals of 16-bit texts that no command line can carry.
#include "json_text.h"

#include <gtest/gtest.h>

namespace vantrel::cli {
namespace {

struct Quoting {
  const char* name;
  // Held as UTF-16, so a case can contain half of a surrogate pair, which valid UTF-8 cannot
  // express.
  std::u16string text;
  std::string literal;
};

void PrintTo(const Quoting& q, std::ostream* os) { *os << q.name; }

class JsonQuoting : public ::testing::TestWithParam<Quoting> {};

TEST_P(JsonQuoting, WritesPlainAscii) { EXPECT_EQ(JsonQuote(GetParam().text), GetParam().literal); }

// A lone surrogate keeps its own value as an escape and is not replaced. The texts with a NUL or a
// surrogate are built from a count and a character; a NUL in a plain literal would end the string
// early. U+001F is the last character below the blank, where plain output begins.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonQuoting,
    ::testing::Values(Quoting{"Empty", u"", R"("")"},
                      Quoting{"Printable", u"3DBB ~!", R"("3DBB ~!")"},
                      Quoting{"Nul", std::u16string(1, u'\0'), R"("\u0000")"},
                      Quoting{"UnitSeparator", u"\x1F", R"("\u001F")"},
                      Quoting{"LoneHighSurrogate", std::u16string(1, u'\xD800'), R"("\uD800")"},
                      Quoting{"LoneLowSurrogate", std::u16string(1, u'\xDFFF'), R"("\uDFFF")"},
                      Quoting{"LastCharacter", u"\uFFFF", R"("\uFFFF")"},
                      Quoting{"Mixed", u"\"\\\u00E9\n", R"("\"\\\u00E9\n")"}),
    [](const ::testing::TestParamInfo<Quoting>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantrel::cli
