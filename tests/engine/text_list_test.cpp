// The compact forms of a text list read as the list they stand for, and
// writing an element keeps every other one.
#include <gtest/gtest.h>

#include <vector>

#include "engine/text_list.h"

namespace vantrel::testing {
namespace {

// The lambdas in the table capture nothing, so they convert to this plain function pointer, and
// each test builds a list of its own.
struct CompactRow {
  const char* name;
  void (*make)(TextList&);
  std::vector<Text> elements;  // from index 0 to the upper bound
};

void PrintTo(const CompactRow& row, std::ostream* os) { *os << row.name; }

std::vector<Text> Read(const TextList& list) {
  std::vector<Text> out;
  // The counter is an int so that the loop also ends when the upper bound is 32767, the largest
  // Int16.
  for (int i = list.Lower(); i <= list.Upper(); ++i) out.push_back(list(static_cast<Int16>(i)));
  return out;
}

class CompactList : public ::testing::TestWithParam<CompactRow> {};

TEST_P(CompactList, ReadsAsItsElements) {
  TextList list;
  GetParam().make(list);
  EXPECT_EQ(list.Size(), GetParam().elements.size());
  EXPECT_EQ(Read(list), GetParam().elements);
}

// Writing one element stores the others as they read.
TEST_P(CompactList, WritingAnElementKeepsTheOthers) {
  TextList list;
  GetParam().make(list);
  list(1) = u"x";
  std::vector<Text> want = GetParam().elements;
  // The lists start at index 0, so a vector index and a list index mean the same element.
  want[1] = u"x";
  EXPECT_EQ(Read(list), want);
}

TEST_P(CompactList, EqualsTheStoredListOfTheSameTexts) {
  TextList compact, stored;
  GetParam().make(compact);
  // The upper bound is one less than the size: six elements give 0 to 5.
  stored.Create(0, static_cast<Int16>(GetParam().elements.size() - 1));
  for (std::size_t i = 0; i < GetParam().elements.size(); ++i) {
    stored(static_cast<Int16>(i)) = GetParam().elements[i];
  }
  EXPECT_TRUE(compact == stored);
  // Element 0 reads as empty in every row, so "0" is sure to make the lists differ.
  stored(0) = u"0";
  EXPECT_FALSE(compact == stored);
}

// After the bounds and the text come the step, the piece length and the number of pieces; piece i
// starts at (i - 1) * step. With step 3 on "ABCDE" the starts are 0, 3 and 6, giving "AB", "DE"
// and nothing. With step -1 the second start is -1, before the text, and that piece is empty too.
INSTANTIATE_TEST_SUITE_P(
    Forms, CompactList,
    ::testing::Values(
        CompactRow{"PairsOfAnOddText",
                   [](TextList& l) { l.CreatePieces(0, 5, u"ABCDE", 2, 2, 3); },
                   {u"", u"AB", u"CD", u"E", u"", u""}},
        CompactRow{"OneCharacterEach",
                   [](TextList& l) { l.CreatePieces(0, 4, u"10", 1, 1, 2); },
                   {u"", u"1", u"0", u"", u""}},
        CompactRow{"StepBeyondTheText",
                   [](TextList& l) { l.CreatePieces(0, 5, u"ABCDE", 3, 2, 3); },
                   {u"", u"AB", u"DE", u"", u"", u""}},
        CompactRow{"NegativeStep",
                   [](TextList& l) { l.CreatePieces(0, 4, u"ABCD", -1, 2, 2); },
                   {u"", u"AB", u"", u"", u""}},
        CompactRow{"Decimals",
                   [](TextList& l) {
                     // The four values fill elements 1 to 4; element 0 and elements 5 and 6 read
                     // as empty.
                     l.CreateDecimals(0, 6, {0, 9, 10, 255});
                   },
                   {u"", u"0", u"9", u"10", u"255", u"", u""}},
        CompactRow{"EmptyUntilWritten", [](TextList& l) { l.Create(0, 2); }, {u"", u"", u""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CompactList, IndexingOutsideTheBoundsThrows) {
  TextList list;
  list.CreateDecimals(0, 3, {1});
  // The plain list takes the writing access and the const one below the reading access; both must
  // check the bounds.
  EXPECT_THROW(list(4), std::out_of_range);
  EXPECT_THROW(std::as_const(list)(-1), std::out_of_range);
}

}  // namespace
}  // namespace vantrel::testing
