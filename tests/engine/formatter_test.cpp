// Turning the sixteen finished cells into four hex digits.
#include <gtest/gtest.h>

#include <string_view>

#include "harness.h"

namespace vantrel::testing {
namespace {

// Each row's cells go into OutBits, and the text each formatter leaves in ResultText is compared
// with its own expected value. Forward reads cell 1 as 0x8000 down to cell 16 as 0x0001. Reverse
// keeps the two bytes in place but flips the bits within each, so BCDD reads as 3DBB.
struct FormatRow {
  std::string_view cells;  // cells 1 to 16, from cell 1 on, in groups of four
  Text reverse;
  Text forward;
};

Cells CellsOf(std::string_view pattern) {
  Cells cells{};
  int i = 1;
  for (const char c : pattern) {
    // Blanks are skipped without moving i, and index 0 stays 0 because cells count from 1. A
    // pattern of more than sixteen digits would write past cell 16.
    if (c == '0' || c == '1') cells[static_cast<std::size_t>(i++)] = c == '1' ? 1 : 0;
  }
  return cells;
}

class Formatters : public ::testing::TestWithParam<FormatRow> {};

TEST_P(Formatters, ReadTheCellsInTheirOwnOrder) {
  const FormatRow& row = GetParam();
  Harness h;
  h.calculator.State().OutBits = CellsOf(row.cells);
  h.calculator.FormatReverse();
  EXPECT_EQ(h.calculator.State().ResultText, row.reverse);
  // Runs on the same cells, so it also relies on FormatReverse leaving OutBits unchanged.
  h.calculator.FormatForward();
  EXPECT_EQ(h.calculator.State().ResultText, row.forward);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, Formatters,
    ::testing::Values(FormatRow{"1000 0000 0000 0000", u"0100", u"8000"},
                      FormatRow{"0000 0001 0000 0000", u"8000", u"0100"},
                      FormatRow{"0000 0000 1000 0000", u"0001", u"0080"},
                      FormatRow{"0000 0000 0000 0001", u"0080", u"0001"},
                      FormatRow{"1011 1100 1101 1101", u"3DBB", u"BCDD"},
                      FormatRow{"0010 1001 1011 0001", u"948D", u"29B1"},
                      FormatRow{"1000 1001 1110 1100", u"9137", u"89EC"},
                      FormatRow{"0000 0000 0000 0000", u"0000", u"0000"},
                      FormatRow{"1111 1111 1111 1111", u"FFFF", u"FFFF"},
                      // Forward 0x00FF and its reverse reading keep their zeros.
                      FormatRow{"0000 0000 1111 1111", u"00FF", u"00FF"},
                      FormatRow{"1111 1111 0000 0000", u"FF00", u"FF00"}));

// Only a cell holding exactly 1 counts.
TEST(Formatters, CellsHoldingOtherValuesAddNothing) {
  Harness h;
  Cells cells{};
  cells.fill(2);
  cells[1] = 1;
  // Nonzero but not 1: a formatter testing for mere nonzero would give FFFF here, not 8000.
  cells[16] = -1;
  h.calculator.State().OutBits = cells;
  h.calculator.FormatForward();
  EXPECT_EQ(h.calculator.State().ResultText, u"8000");
  // The cursor ends one past cell 16.
  EXPECT_EQ(h.calculator.State().NibbleCursor, 17);
}

}  // namespace
}  // namespace vantrel::testing
