// The platform layer: UTF-16 arguments become UTF-8 with lone surrogates
// kept refusable, and only a terminal that shows bold counts as one (never
// a file or the null device).
#include <gtest/gtest.h>

#include <fcntl.h>

#include <cstdio>

#include "platform/platform.h"
#include "platform/wide_text.h"
#include "support/process.h"

namespace vantrel::platform {
namespace {

struct WideCase {
  const char* name;
  std::u16string wide;
  std::string utf8;
};

void PrintTo(const WideCase& c, std::ostream* os) { *os << c.name; }

class WideText : public ::testing::TestWithParam<WideCase> {};

TEST_P(WideText, BecomesUtf8) { EXPECT_EQ(Utf8FromUtf16(GetParam().wide), GetParam().utf8); }

INSTANTIATE_TEST_SUITE_P(
    Cases, WideText,
    ::testing::Values(WideCase{"Ascii", u"3132 --json", "3132 --json"},
                      WideCase{"TwoBytes", u"31\u00E9", "31\xC3\xA9"},
                      WideCase{"ThreeBytes", u"\u20AC", "\xE2\x82\xAC"},
                      WideCase{"SurrogatePair", u"0\U0001F600", "0\xF0\x9F\x98\x80"},
                      // Unpaired, each keeps its value in three bytes (ill-formed
                      // UTF-8, refused like any other).
                      WideCase{"LoneHighSurrogate", std::u16string{u'1', char16_t{0xD83D}, u'2'},
                               "1\xED\xA0\xBD"
                               "2"},
                      WideCase{"LoneLowSurrogate", std::u16string{char16_t{0xDE00}},
                               "\xED\xB8\x80"},
                      WideCase{"Empty", u"", ""}),
    [](const ::testing::TestParamInfo<WideCase>& info) { return std::string(info.param.name); });

// An open descriptor, closed again at the end of the scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { ::vantrel::testing::CloseDescriptor(fd_); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

TEST(StyledTerminal, IsNeitherTheNullDeviceNorAFile) {
  const ::vantrel::testing::TempFile file;
  const Descriptor null(::vantrel::testing::OpenForWriting(::vantrel::testing::NullDevice()));
  const Descriptor plain(::vantrel::testing::OpenForWriting(file.Path()));
  ASSERT_GE(null.Get(), 0);
  ASSERT_GE(plain.Get(), 0);
  EXPECT_FALSE(IsStyledTerminal(null.Get()));
  EXPECT_FALSE(IsStyledTerminal(plain.Get()));
}

TEST(StyledTerminal, IsATerminalThatShowsBold) {
  const std::optional<int> terminal = ::vantrel::testing::OpenTerminal();
  if (!terminal) {
    GTEST_SKIP() << "no terminal that takes modes here (Wine's console without a display)";
  }
  const Descriptor held(*terminal);
  EXPECT_TRUE(IsStyledTerminal(held.Get()));
}

}  // namespace
}  // namespace vantrel::platform
