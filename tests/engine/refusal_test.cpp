// Text the run cannot read is refused rather than turned into a CRC, and the
// bit path feeds every typed bit whatever the entry mode fields hold.
#include <gtest/gtest.h>

#include "harness.h"

namespace vantrel::testing {
namespace {

struct RefusalRow {
  const char* name;
  Text entry;
  bool byteEntry;
  Refusal::Kind kind;
  std::size_t position;  // of the first offending character; 0 for length
  char16_t character;
};

class Refused : public ::testing::TestWithParam<RefusalRow> {};

TEST_P(Refused, ComputesNothingAndSaysWhy) {
  const RefusalRow& row = GetParam();
  Harness h;
  // A run with "FFFFh" first, so that the captions and the preset bit are set.
  h.Set(u"31", true, 2, false);
  h.Run();
  if (!row.byteEntry) h.calculator.SetBitEntryFields();
  h.Set(row.entry, row.byteEntry, 1, false);
  const std::optional<Refusal> why = h.calculator.Calculate();

  ASSERT_TRUE(why.has_value());
  EXPECT_EQ(why->kind, row.kind);
  EXPECT_EQ(why->position, row.position);
  EXPECT_EQ(why->character, row.character);
  EXPECT_EQ(h.window.refusals, 1);
  EXPECT_EQ(h.window.lastRefusal, why);
  EXPECT_EQ(h.window.results, (std::array<Text, 4>{}));
  EXPECT_EQ(h.window.entry, row.entry);
  EXPECT_EQ(h.calculator.State().PresetBit, 1) << "a refused run keeps the preset bit";
  EXPECT_EQ(h.calculator.State().ItemCount, 1) << "a refused run counts nothing";
  EXPECT_FALSE(why->Describe().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Entries, Refused,
    ::testing::Values(
        RefusalRow{"PastedGInByteEntry", u"12G4", true, Refusal::Kind::NotHexDigit, 3, u'G'},
        RefusalRow{"LeadingG", u"G1", true, Refusal::Kind::NotHexDigit, 1, u'G'},
        RefusalRow{"BlankInByteEntry", u"31 32", true, Refusal::Kind::NotHexDigit, 3, u' '},
        RefusalRow{"FullWidthDigit", u"3\uFF11", true, Refusal::Kind::NotHexDigit, 2, u'\uFF11'},
        RefusalRow{"TwoInBitEntry", u"1021", false, Refusal::Kind::NotBinaryDigit, 3, u'2'},
        RefusalRow{"HexLetterInBitEntry", u"A", false, Refusal::Kind::NotBinaryDigit, 1, u'A'},
        RefusalRow{"ByteEntryTooLong", Text(32767, u'0'), true, Refusal::Kind::TooLong, 0, 0},
        RefusalRow{"BitEntryTooLong", Text(32766, u'1'), false, Refusal::Kind::TooLong, 0, 0},
        RefusalRow{"FarTooLong", Text(100000, u'1'), false, Refusal::Kind::TooLong, 0, 0}),
    [](const auto& info) { return info.param.name; });

TEST(Refused, DescribesTheReasonForTheCommandLine) {
  Harness h;
  h.Set(u"12G4", true, 1, false);
  EXPECT_EQ(h.calculator.Calculate()->Describe(),
            "character 'G' at position 3 is not a hexadecimal digit");
  h.Set(Text(32767, u'0'), true, 1, false);
  EXPECT_EQ(h.calculator.Calculate()->Describe(),
            "entry has 32767 characters; at most 32766 are taken");
  h.Set(u"1\t", false, 1, false);
  EXPECT_EQ(h.calculator.Calculate()->Describe(),
            "character U+0009 at position 2 is not a bit (0 or 1)");
}

// "Byte Entry" unticked while the fields still hold the byte entry pair:
// the bit path still takes one character per item and one bit per item.
TEST(BitPath, FeedsEveryTypedBitWhateverTheEntryModeFieldsHold) {
  Harness bitEntry;
  bitEntry.calculator.SetBitEntryFields();
  bitEntry.Set(u"10110", false, 2, true);
  const auto expected = bitEntry.Run();

  Harness neitherTicked;  // the byte entry pair stays in the fields
  neitherTicked.Set(u"10110", false, 2, true);
  EXPECT_EQ(neitherTicked.Run(), expected);
  const CalcState& s = neitherTicked.calculator.State();
  EXPECT_EQ(s.ItemCount, 5);
  EXPECT_EQ(s.ItemList(2), u"0");
  EXPECT_EQ(s.ItemList(5), u"0");
  EXPECT_EQ(s.CharsPerItem, 2) << "the run never writes the entry mode fields";
  EXPECT_EQ(s.BitsPerItem, 8);
  EXPECT_EQ(expected, numeric::Texts(numeric::OfBits(u"10110", {2, true, 0})));
}

TEST(BitPath, OneCharacterEntryInEitherFieldState) {
  for (const bool bitFields : {false, true}) {
    Harness h;
    if (bitFields) h.calculator.SetBitEntryFields();
    h.Set(u"1", false, 1, false);
    EXPECT_EQ(h.Run(), (std::array<Text, 4>{u"C1C0", u"8911", u"1021", u"8005"}));
  }
}

}  // namespace
}  // namespace vantrel::testing
