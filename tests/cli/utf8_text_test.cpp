// UTF-8 bytes to 16-bit text, ill-formed input included.
#include "utf8_text.h"

#include <gtest/gtest.h>

namespace vantrel::cli {
namespace {

struct Decoding {
  const char* name;
  // A std::string rather than a C string, so that a row can hold a NUL; the Nul row passes the
  // length 3, without which the text would end after the 1.
  std::string bytes;
  std::u16string text;
};

// Failure messages show the row's name in place of its bytes, which may not be printable.
void PrintTo(const Decoding& d, std::ostream* os) { *os << d.name; }

class Utf8Decoding : public ::testing::TestWithParam<Decoding> {};

TEST_P(Utf8Decoding, GivesTheSixteenBitText) {
  // Compares in 16-bit units, so U+1F600 must come out as two, D83D DE00. What counts as one
  // ill-formed part decides the number of U+FFFD: E2 82 at the end is the start of a good sequence
  // and gives one, while in E0 80 AF the 80 cannot follow E0, so each byte stands alone and gives
  // three. A byte that breaks a sequence off is decoded afresh, as the A after F0 9F 98 shows.
  EXPECT_EQ(Utf8ToUtf16(GetParam().bytes), GetParam().text);
}

// Ill-formed parts become one U+FFFD each (the maximal-subpart rule).
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Decoding,
    ::testing::Values(Decoding{"Empty", "", u""}, Decoding{"Ascii", "0a1B", u"0a1B"},
                      Decoding{"Nul",
                               std::string("1\0"
                                           "2",
                                           3),
                               std::u16string(u"1\0"
                                              u"2",
                                              3)},
                      Decoding{"TwoBytes", "\xC3\xA9", u"\u00E9"},
                      Decoding{"ThreeBytes", "\xE2\x82\xAC", u"\u20AC"},
                      Decoding{"LastBeforeSurrogates", "\xED\x9F\xBF", u"\uD7FF"},
                      Decoding{"FourBytesAsSurrogatePair", "\xF0\x9F\x98\x80", u"\U0001F600"},
                      Decoding{"HighestCodePoint", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
                      Decoding{"StrayContinuation",
                               "1\x80"
                               "2",
                               u"1\uFFFD2"},
                      Decoding{"ByteNeverUsed", "\xFF\xFE", u"\uFFFD\uFFFD"},
                      Decoding{"OverlongTwoBytes", "\xC0\xAF", u"\uFFFD\uFFFD"},
                      Decoding{"OverlongThreeBytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
                      Decoding{"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
                      Decoding{"AboveU10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                      Decoding{"LeadBeyondF4", "\xF5\x80", u"\uFFFD\uFFFD"},
                      Decoding{"CutAtTheEnd", "31\xE2\x82", u"31\uFFFD"},
                      Decoding{"CutByAnAsciiByte",
                               "\xF0\x9F\x98"
                               "A",
                               u"\uFFFDA"},
                      Decoding{"TwoCutSequences", "\xE2\x82\xE2\x82\xAC", u"\uFFFD\u20AC"}),
    [](const ::testing::TestParamInfo<Decoding>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantrel::cli
