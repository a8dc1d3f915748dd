// The table-driven run against the cell simulation: after random runs in
// every entry mode state, the two records agree in every field.
#include <gtest/gtest.h>

#include <random>

#include "engine/calculator.h"
#include "engine/given_values.h"
#include "support/record_compare.h"

namespace vantrel::testing {
namespace {

// The entry mode fields: as the Load handler or an option box sets them,
// or values that no window can set.
struct FieldsRow {
  const char* name;
  Int16 charsPerItem;
  Int16 bitsPerItem;
};

void PrintTo(const FieldsRow& row, std::ostream* os) { *os << row.name; }

// A text of mostly hexadecimal digits or bits, now and then with a
// character that the mode refuses, and once in a while near the limits.
Text RandomText(std::mt19937& random) {
  static const Text kHex = u"0123456789abcdefABCDEF";
  const unsigned kind = random() % 8;
  std::size_t length = random() % 40;
  if (kind <= 1) length = 32764 + random() % 4;
  Text text(length, u'0');
  for (char16_t& c : text) c = kind % 2 ? kHex[random() % kHex.size()] : u"01"[random() % 2];
  if (random() % 10 == 0 && !text.empty()) text[random() % text.size()] = u'G';
  return text;
}

Int16 RandomBox(std::mt19937& random) {
  const unsigned r = random() % 16;
  return r == 0 ? static_cast<Int16>(random()) : static_cast<Int16>(r % 2);
}

// Two calculators on the same values, one on the core, one in the cells.
struct Pair {
  GivenValues tableWindow, cellWindow;
  Calculator table{tableWindow}, cells{cellWindow};

  void Fields(const FieldsRow& row) {
    for (Calculator* c : {&table, &cells}) {
      c->State().CharsPerItem = row.charsPerItem;
      c->State().BitsPerItem = row.bitsPerItem;
    }
  }
  void Poke(std::mt19937& random) {
    const Int16 preset =
        random() % 2 ? static_cast<Int16>(random()) : static_cast<Int16>(random() % 2);
    const Int16 digit = static_cast<Int16>(random());
    for (Calculator* c : {&table, &cells}) {
      c->State().PresetBit = preset;
      c->State().DigitValue = digit;
    }
  }
};

class TableRun : public ::testing::TestWithParam<FieldsRow> {};

TEST_P(TableRun, LeavesTheRecordTheCellsLeave) {
  std::mt19937 random(12345);
  Pair pair;
  pair.Fields(GetParam());
  for (int run = 0; run < 150; ++run) {
    if (random() % 8 == 0) pair.Poke(random);
    const Text entry = RandomText(random);
    std::array<Int16, 5> boxes{};
    for (Int16& box : boxes) box = RandomBox(random);
    for (GivenValues* w : {&pair.tableWindow, &pair.cellWindow}) {
      w->entry = entry;
      w->boxes = boxes;
    }
    const auto tableRefusal = pair.table.Calculate();
    const auto cellRefusal = pair.cells.CalculateInCells();
    SCOPED_TRACE(::testing::Message() << "run " << run << ", length " << entry.size());
    ASSERT_EQ(tableRefusal.has_value(), cellRefusal.has_value());
    ASSERT_EQ(pair.tableWindow.results, pair.cellWindow.results);
    ASSERT_EQ(records::FirstDifference(pair.table.State(), pair.cells.State()), "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    EntryModeStates, TableRun,
    ::testing::Values(FieldsRow{"ByteEntryFields", 2, 8}, FieldsRow{"BitEntryFields", 1, 1},
                      FieldsRow{"StepOneEightBits", 1, 8}, FieldsRow{"StepThree", 3, 8},
                      FieldsRow{"StepZero", 0, 8}, FieldsRow{"StepNegative", -2, 8},
                      FieldsRow{"StepHuge", 32767, 8}, FieldsRow{"OneBitPerByte", 2, 1},
                      FieldsRow{"NoBits", 2, 0}, FieldsRow{"NegativeBits", 2, -3},
                      FieldsRow{"ThreeBits", 2, 3}, FieldsRow{"ThirteenBits", 2, 13},
                      FieldsRow{"BothOdd", -32768, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantrel::testing
