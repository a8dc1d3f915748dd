// Presets, the carried-over preset bit, complement and bit entry feeding.
#include <gtest/gtest.h>

#include "harness.h"

namespace vantrel::testing {
namespace {

struct BitEntryRow {
  Text bits;
  int startBox;
  std::size_t variant;  // 0 Reverse CRC-16 ... 3 Forward CRC-16
  std::uint16_t registerValue;
};

class BitEntryExamples : public ::testing::TestWithParam<BitEntryRow> {};

TEST_P(BitEntryExamples, LeaveTheirRegisterValues) {
  const BitEntryRow& row = GetParam();
  Harness h;
  h.calculator.SetBitEntryFields();
  h.Set(row.bits, false, row.startBox, false);
  h.Run();
  EXPECT_EQ(h.Registers()[row.variant], row.registerValue);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, BitEntryExamples,
    ::testing::Values(BitEntryRow{u"00110001", 2, 2, 0xC782}, BitEntryRow{u"1011", 1, 2, 0xB16B},
                      BitEntryRow{u"1", 1, 0, 0xC0C1}, BitEntryRow{u"1", 1, 1, 0x1189},
                      BitEntryRow{u"1", 1, 2, 0x1021}, BitEntryRow{u"1", 1, 3, 0x8005}));

// Typing the bits of a byte, most significant first, gives the byte's
// forward results.
TEST(BitEntry, ForwardResultsEqualByteEntryOfTheSameBits) {
  Harness bits;
  bits.calculator.SetBitEntryFields();
  bits.Set(u"00110001", false, 2, false);
  const auto bitTexts = bits.Run();
  Harness bytes;
  bytes.Set(u"31", true, 2, false);
  const auto byteTexts = bytes.Run();
  EXPECT_EQ(bitTexts[2], byteTexts[2]);
  EXPECT_EQ(bitTexts[3], byteTexts[3]);
}

// The reverse variants take each typed bit as a whole byte 0x00 or 0x01.
TEST(BitEntry, ReverseResultsEqualByteEntryOfOneBytePerBit) {
  Harness bits;
  bits.calculator.SetBitEntryFields();
  bits.Set(u"101", false, 2, true);
  const auto bitTexts = bits.Run();
  Harness bytes;
  bytes.Set(u"010001", true, 2, true);
  const auto byteTexts = bytes.Run();
  EXPECT_EQ(bitTexts[0], byteTexts[0]);
  EXPECT_EQ(bitTexts[1], byteTexts[1]);
  EXPECT_NE(bitTexts[2], byteTexts[2]) << "the forward variants feed three bits, not 24";
}

// The preset bit follows the latest run with "0000h" or "FFFFh" ticked.
struct PresetStep {
  int startBox;  // 0: none ticked
  Int16 presetBitAfter;
  Text reverseCrc16;
};

TEST(PresetBit, IsCarriedAcrossRunsAndKeptByThe3791hPreset) {
  const PresetStep steps[] = {
      {0, 0, u"0000"},                   // fresh window, nothing ticked: every cell 0
      {2, 1, u"FFFF"},                   // "FFFFh" sets the bit
      {0, 1, u"FFFF"},                   // nothing ticked: every cell 1
      {3, 1, u"9137"},                   // "3791h" alone leaves the bit
      {0, 1, u"FFFF"}, {1, 0, u"0000"},  // "0000h" clears it
      {0, 0, u"0000"},
  };
  Harness h;
  for (const PresetStep& step : steps) {
    h.Set(u"", true, step.startBox, false);
    const auto texts = h.Run();
    EXPECT_EQ(h.calculator.State().PresetBit, step.presetBitAfter) << "start box " << step.startBox;
    EXPECT_EQ(texts[0], step.reverseCrc16) << "start box " << step.startBox;
  }
}

// With several start boxes ticked, "3791h" beats "FFFFh" beats "0000h".
struct PrecedenceRow {
  Int16 s1, s2, s3;
  Text reverseCrc16;
};

class Precedence : public ::testing::TestWithParam<PrecedenceRow> {};

TEST_P(Precedence, OfStartValueBoxes) {
  const PrecedenceRow& row = GetParam();
  Harness h;
  h.Set(u"", true, 0, false);
  h.window.boxes[0] = row.s1;
  h.window.boxes[1] = row.s2;
  h.window.boxes[2] = row.s3;
  EXPECT_EQ(h.Run()[0], row.reverseCrc16);
}

INSTANTIATE_TEST_SUITE_P(Boxes, Precedence,
                         ::testing::Values(PrecedenceRow{1, 1, 0, u"FFFF"},
                                           PrecedenceRow{1, 1, 1, u"9137"},
                                           PrecedenceRow{1, 0, 1, u"9137"},
                                           // Only exactly 1 counts as ticked.
                                           PrecedenceRow{1, 2, 0, u"0000"},
                                           PrecedenceRow{0, -1, 0, u"0000"}));

// Results do not depend on the runs before, except through the preset bit.
TEST(Independence, ARunGivesTheSameResultsAfterOtherRuns) {
  Harness fresh;
  fresh.Set(u"313233343536373839", true, 2, true);
  const auto expected = fresh.Run();
  Harness used;
  used.Set(u"ABCDEF0123", true, 3, false);
  used.Run();
  used.calculator.SetBitEntryFields();
  used.Set(u"110", false, 1, true);
  used.Run();
  used.calculator.SetByteEntryFields();
  used.Set(u"313233343536373839", true, 2, true);
  EXPECT_EQ(used.Run(), expected);
}

}  // namespace
}  // namespace vantrel::testing
