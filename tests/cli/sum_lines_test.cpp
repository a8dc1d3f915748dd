// The lines of sum: written as cksum lays them out with sha256sum's
// escaping of names, and read back by sum --check.
#include <gtest/gtest.h>

#include <string>

#include "cli/sum_lines.h"

namespace vantrel::cli {
namespace {

struct LineCase {
  const char* what;
  std::string name;
  std::string line;  // as written, for CRC 0x1234ABCD (width 32) and size 42
};

class SumLineCase : public ::testing::TestWithParam<LineCase> {};

TEST_P(SumLineCase, IsWrittenAndReadBack) {
  const LineCase& c = GetParam();
  EXPECT_EQ(SumLine(0x1234ABCD, 32, 42, c.name), c.line);
  std::string line = c.line;
  line.pop_back();  // the newline
  const auto read = ReadSumLine(line);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->name, c.name);
  EXPECT_EQ(FormatHex(read->crc, 8), "1234ABCD");
  EXPECT_EQ(read->size, 42u);
}

INSTANTIATE_TEST_SUITE_P(
    Names, SumLineCase,
    ::testing::Values(LineCase{"plain", "firmware.bin", "1234ABCD 42 firmware.bin\n"},
                      LineCase{"standard input", "-", "1234ABCD 42 -\n"},
                      LineCase{"blanks kept", "my image.bin", "1234ABCD 42 my image.bin\n"},
                      LineCase{"backslash", "C:\\fw.bin", "\\1234ABCD 42 C:\\\\fw.bin\n"},
                      LineCase{"newline", "a\nb", "\\1234ABCD 42 a\\nb\n"},
                      LineCase{"carriage return", "a\rb", "\\1234ABCD 42 a\\rb\n"},
                      LineCase{"UTF-8 kept", "\xC3\xA9t\xC3\xA9.bin",
                               "1234ABCD 42 \xC3\xA9t\xC3\xA9.bin\n"}),
    [](const auto& info) {
      std::string name = info.param.what;
      for (char& c : name) {
        if (c == ' ' || c == '-') c = '_';
      }
      return name;
    });

TEST(SumLine, HasAsManyDigitsAsTheWidthNeeds) {
  EXPECT_EQ(SumLine(0x5, 3, 0, "x"), "5 0 x\n");
  EXPECT_EQ(SumLine(0x31C3, 16, 1, "x"), "31C3 1 x\n");
  EXPECT_EQ(SumLine(0xAB, 40, 7, "x"), "00000000AB 7 x\n");
}

// Lines from another tool or edited by hand: lower-case digits and a
// carriage return from a list written on Windows are taken.
TEST(ReadSumLine, TakesLowerCaseAndCrLf) {
  const auto read = ReadSumLine("cbf43926 9 check.txt\r");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(FormatHex(read->crc, 8), "CBF43926");
  EXPECT_EQ(read->name, "check.txt");
}

TEST(ReadSumLine, RefusesWhatIsNoSumLine) {
  for (const char* line :
       {"", "CBF43926", "CBF43926 9", "CBF43926 9 ", "XYZ 9 a", " 9 a", "CBF43926  9 a",
        "CBF43926 -9 a", "CBF43926 9x a", "\\CBF43926 9 a\\", "\\CBF43926 9 a\\t",
        "123456789012345678901234567890123 1 a", "CBF43926 99999999999999999999999 a"}) {
    EXPECT_FALSE(ReadSumLine(line).has_value()) << '"' << line << '"';
  }
}

}  // namespace
}  // namespace vantrel::cli
