// Cutting the entry text into pieces and items, and reading hex digits.
#include <gtest/gtest.h>

#include <vector>

#include "harness.h"

namespace vantrel::testing {
namespace {

// Items are numbered from 1, so element 0 and the spare elements above count are left out; a count
// of 0 gives an empty vector.
std::vector<Text> Elements(const TextList& list, Int16 count) {
  std::vector<Text> out;
  for (Int16 i = 1; i <= count; ++i) out.push_back(list(i));
  return out;
}

// The pieces are the entry cut into pairs as typed, the items the same pairs as decimal texts of
// their byte values.
struct ByteParseRow {
  Text entry;
  Int16 itemCount;
  std::vector<Text> pieces;
  std::vector<Text> items;
};

class ByteEntryParsing : public ::testing::TestWithParam<ByteParseRow> {};

TEST_P(ByteEntryParsing, CutsPairsAndReadsThemAsBytes) {
  const ByteParseRow& row = GetParam();
  Harness h;
  h.Set(row.entry, true, 1, false);
  h.Run();
  const CalcState& s = h.calculator.State();
  EXPECT_EQ(s.ItemCount, row.itemCount);
  EXPECT_EQ(Elements(s.PairList, s.ItemCount), row.pieces);
  EXPECT_EQ(Elements(s.ItemList, s.ItemCount), row.items);
  // The list runs from index 0 to two above the item count, so one item gives the bounds 0 to 3
  // and nine items 0 to 11.
  EXPECT_EQ(s.ItemList.Lower(), 0);
  EXPECT_EQ(s.ItemList.Upper(), row.itemCount + 2);
  EXPECT_EQ(s.OddLength, row.entry.size() % 2 == 1 ? 1 : 0);
  // The fields keep the last piece's values.
  if (!row.pieces.empty()) {
    // An empty entry cuts no piece, so there is no last one to compare. After "0a1B" the pair is
    // "1B" and the digit text is "1", its first character, not its second.
    EXPECT_EQ(s.PairText, row.pieces.back());
    EXPECT_EQ(s.DigitText, row.pieces.back().substr(0, 1));
  }
}

// A pair counts 16 times its first digit plus its second: "1B" is 16 + 11 = 27. A lone last digit
// stands for both digits, so the "C" of "ABC" is 0xCC = 204 and "F" is 255.
INSTANTIATE_TEST_SUITE_P(
    Examples, ByteEntryParsing,
    ::testing::Values(ByteParseRow{u"01", 1, {u"01"}, {u"1"}},
                      ByteParseRow{u"ABC", 2, {u"AB", u"C"}, {u"171", u"204"}},
                      ByteParseRow{u"abc", 2, {u"ab", u"c"}, {u"171", u"204"}},
                      ByteParseRow{u"0a1B", 2, {u"0a", u"1B"}, {u"10", u"27"}},
                      ByteParseRow{u"00FF", 2, {u"00", u"FF"}, {u"0", u"255"}},
                      ByteParseRow{u"F", 1, {u"F"}, {u"255"}},
                      ByteParseRow{u"313233343536373839",
                                   9,
                                   {u"31", u"32", u"33", u"34", u"35", u"36", u"37", u"38", u"39"},
                                   {u"49", u"50", u"51", u"52", u"53", u"54", u"55", u"56", u"57"}},
                      ByteParseRow{u"", 0, {}, {}}));

struct DigitRow {
  Text digitText;
  Int16 before;
  Int16 after;
};

class HexDigits : public ::testing::TestWithParam<DigitRow> {};

// A hex digit of either case sets DigitValue; anything else leaves it.
TEST_P(HexDigits, SetsDigitValueOnlyForHexDigits) {
  // DigitValue is set before the call, so the rows that expect no change show a digit that was
  // kept, not one that happened to match a cleared field.
  const DigitRow& row = GetParam();
  Harness h;
  h.calculator.State().DigitValue = row.before;
  h.calculator.State().DigitText = row.digitText;
  h.calculator.HexDigitValue();
  EXPECT_EQ(h.calculator.State().DigitValue, row.after);
}

// The refused texts include one with two valid digits, an empty one and the full-width digit one,
// U+FF11, which is not the ASCII character.
INSTANTIATE_TEST_SUITE_P(Table, HexDigits,
                         ::testing::Values(DigitRow{u"0", 9, 0}, DigitRow{u"9", 0, 9},
                                           DigitRow{u"a", 0, 10}, DigitRow{u"A", 0, 10},
                                           DigitRow{u"c", 0, 12}, DigitRow{u"F", 0, 15},
                                           DigitRow{u"f", 0, 15}, DigitRow{u"G", 7, 7},
                                           DigitRow{u"g", 3, 3}, DigitRow{u" ", 5, 5},
                                           DigitRow{u"", 4, 4}, DigitRow{u"12", 6, 6},
                                           DigitRow{u"\uFF11", 2, 2}));

TEST(BitEntryParsing, EveryCharacterIsOneItemAndNoPieceIsWritten) {
  Harness h;
  h.calculator.SetBitEntryFields();
  h.Set(u"1011", false, 1, false);
  // Four characters are an even length, so a run that did write OddLength would leave 0 here; the
  // 1 set beforehand must survive.
  h.calculator.State().OddLength = 1;
  h.Run();
  const CalcState& s = h.calculator.State();
  EXPECT_EQ(s.ItemCount, 4);
  EXPECT_EQ(Elements(s.ItemList, 4), (std::vector<Text>{u"1", u"0", u"1", u"1"}));
  EXPECT_EQ(s.PairList.Lower(), 0);
  // PairList still gets its bounds, 0 to 4 + 2 = 6, although each of its elements stays empty.
  EXPECT_EQ(s.PairList.Upper(), 6);
  for (Int16 i = 0; i <= 6; ++i) EXPECT_EQ(s.PairList(i), u"") << "element " << i;
  EXPECT_EQ(s.OddLength, 1) << "bit entry does not touch OddLength";
}

class EmptyEntry : public ::testing::TestWithParam<bool> {};

TEST_P(EmptyEntry, GivesNoItemsAndListsBoundedZeroToTwo) {
  Harness h;
  // The parameter is true for byte entry; only bit entry needs its fields set, as a new Harness
  // starts with those of byte entry.
  if (!GetParam()) h.calculator.SetBitEntryFields();
  h.Set(u"", GetParam(), 1, false);
  h.Run();
  const CalcState& s = h.calculator.State();
  EXPECT_EQ(s.ItemCount, 0);
  EXPECT_EQ(s.PairList.Upper(), 2);
  EXPECT_EQ(s.ItemList.Upper(), 2);
  EXPECT_EQ(s.ItemList.Size(), 3u);
  EXPECT_EQ(h.window.refusals, 0);
}

INSTANTIATE_TEST_SUITE_P(BothModes, EmptyEntry, ::testing::Bool());

// The longest entry taken has 32766 digits, which make 16383 pairs. Each pair "77" is 7 * 16 + 7 =
// 119, or 0x77, the byte that the expected results are computed from.
TEST(Limits, LongestByteEntryGives16383Items) {
  Harness h;
  h.Set(Text(32766, u'7'), true, 2, false);
  h.Run();
  EXPECT_EQ(h.calculator.State().ItemCount, 16383);
  EXPECT_EQ(h.calculator.State().ItemList(16383), u"119");
  EXPECT_EQ(h.window.refusals, 0);
  const std::basic_string<std::uint8_t> bytes(16383, 0x77);
  EXPECT_EQ(h.window.results, numeric::Texts(numeric::OfBytes(bytes, {2, false, 0})));
}

TEST(Limits, LongestBitEntryGives32765Items) {
  Harness h;
  h.calculator.SetBitEntryFields();
  Text bits(32765, u'0');
  // A one in every third place gives 100100..., so that the bits are not all alike.
  for (std::size_t i = 0; i < bits.size(); i += 3) bits[i] = u'1';
  h.Set(bits, false, 2, true);
  h.Run();
  EXPECT_EQ(h.calculator.State().ItemCount, 32765);
  // 32765 + 2 = 32767 is the largest Int16: one more item would put the upper bound out of range.
  EXPECT_EQ(h.calculator.State().ItemList.Upper(), 32767);
  EXPECT_EQ(h.window.refusals, 0);
  EXPECT_EQ(h.window.results, numeric::Texts(numeric::OfBits(bits, {2, true, 0})));
}

TEST(TextListBounds, CreatingDiscardsOldElementsAndIndexingOutsideThrows) {
  TextList list;
  EXPECT_EQ(list.Size(), 0u);
  list.Create(0, 3);
  list(3) = u"x";
  // Creating with the same bounds must still blank element 3, which was just written.
  list.Create(0, 3);
  EXPECT_EQ(list(3), u"");
  EXPECT_THROW(list(4), std::out_of_range);
  EXPECT_THROW(list(-1), std::out_of_range);
}

}  // namespace
}  // namespace vantrel::testing
