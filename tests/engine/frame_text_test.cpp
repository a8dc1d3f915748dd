// The frame reader: each form a frame is copied in, read into its bytes
// or bits, and each reason a text is no frame, with its one wording.
#include "engine/frames/frame_text.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

// A non-empty refusal is what makes a row expect refusal. The test then leaves units and digits
// uncompared, so refused rows keep them empty.
struct FrameRow {
  const char* name;
  std::string text;  // blanks already dropped, as the readers give it
  // True takes each character as one unit, so "0110#x" gives 0, 1, 1, 0; false packs hex digits
  // into bytes, so "2601" gives 0x26, 0x01.
  bool bits;
  std::vector<std::uint8_t> units;  // when read
  // The digits without prefixes, separators or comment, in the case they were typed and with a
  // lone digit padded: "0x10x2" gives "0102".
  std::string digits;               // when read
  std::string refusal;              // the wording, when refused
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FrameRow; without it a failing row would be printed as raw bytes.
void PrintTo(const FrameRow& row, std::ostream* os) { *os << row.name; }

class FrameTexts : public ::testing::TestWithParam<FrameRow> {};

TEST_P(FrameTexts, ReadIntoUnitsOrRefused) {
  const FrameRow& row = GetParam();
  FrameText frame;
  ReadFrameText(row.text, row.bits, frame);
  // A mismatch here does not end the test: a text refused by mistake goes on to show its wording
  // against the empty one, and a text read by mistake shows its units.
  EXPECT_EQ(frame.refused, !row.refusal.empty());
  if (frame.refused) {
    EXPECT_EQ(frame.refusal.Describe(), row.refusal);
    return;
  }
  EXPECT_EQ(frame.units, row.units);
  EXPECT_EQ(frame.digits, row.digits);
}

// Positions count from 1 in UTF-16 units: the G of "26,0G" is at 5, and a character beyond U+FFFF
// is reported by its first surrogate, here U+D83D. A missing byte is placed at the separator that
// ends the text or follows another, so "26,,01" gives 4 and "26," gives 3. Row names become test
// names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Forms, FrameTexts,
    ::testing::Values(
        FrameRow{"Pairs", "2601", false, {0x26, 0x01}, "2601", ""},
        FrameRow{"PairsKeepTheirCase", "aBcd", false, {0xAB, 0xCD}, "aBcd", ""},
        FrameRow{"Empty", "", false, {}, "", ""},
        FrameRow{"Prefixed", "0x260x01", false, {0x26, 0x01}, "2601", ""},
        FrameRow{"PrefixedOneDigit", "0x10x2", false, {0x01, 0x02}, "0102", ""},
        FrameRow{"Commas", "26,01", false, {0x26, 0x01}, "2601", ""},
        FrameRow{"Colons", "26:01", false, {0x26, 0x01}, "2601", ""},
        FrameRow{"Dashes", "26-01", false, {0x26, 0x01}, "2601", ""},
        FrameRow{"CArray", "{0x26,0x01}", false, {0x26, 0x01}, "2601", ""},
        FrameRow{"CArrayOneDigit", "{0x1,0x2}", false, {0x01, 0x02}, "0102", ""},
        FrameRow{"Comment", "2601#REQA", false, {0x26, 0x01}, "2601", ""},
        FrameRow{"CommentAfterTokens", "26,01#x", false, {0x26, 0x01}, "2601", ""},
        FrameRow{"Bits", "0110#x", true, {0, 1, 1, 0}, "0110", ""},
        FrameRow{"NotHex",
                 "12G4",
                 false,
                 {},
                 "",
                 "character 'G' at position 3 is not a hexadecimal digit"},
        FrameRow{"NotHexAfterAWideCharacter",
                 "\xF0\x9F\x98\x80G",
                 false,
                 {},
                 "",
                 "character U+D83D at position 1 is not a hexadecimal digit"},
        FrameRow{"NotHexPositionInCharacters",
                 "\xC3\xA9"
                 "G",
                 false,
                 {},
                 "",
                 "character U+00E9 at position 1 is not a hexadecimal digit"},
        FrameRow{
            "NotABit", "0120", true, {}, "", "character '2' at position 3 is not a bit (0 or 1)"},
        FrameRow{"OddDigits",
                 "123",
                 false,
                 {},
                 "",
                 "odd number of hexadecimal digits (3): a frame holds whole bytes"},
        FrameRow{"LongByte",
                 "260,01",
                 false,
                 {},
                 "",
                 "byte at position 1 has 3 hexadecimal digits; a byte has one or two"},
        FrameRow{"EmptyBetweenSeparators", "26,,01", false, {}, "", "no byte at position 4"},
        FrameRow{"TrailingSeparator", "26,", false, {}, "", "no byte at position 3"},
        FrameRow{"PrefixAlone", "0x", false, {}, "", "no byte at position 1"},
        FrameRow{"NotHexInAToken",
                 "26,0G",
                 false,
                 {},
                 "",
                 "character 'G' at position 5 is not a hexadecimal digit"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameTexts, ACommentAloneIsNoFrame) {
  EXPECT_TRUE(IsCommentOnly("#capture of 3 May"));
  // Digits before the # make it a frame with a remark.
  EXPECT_FALSE(IsCommentOnly("26#x"));
  // Empty text is no comment either; the "Empty" row above reads it as a frame of no units.
  EXPECT_FALSE(IsCommentOnly(""));
}

}  // namespace
}  // namespace vantrel
