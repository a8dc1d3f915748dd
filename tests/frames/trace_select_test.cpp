// The frames the frame commands take from a capture: one direction, one
// length, short and empty frames passed over, bits from lines of bits.
#include <gtest/gtest.h>

#include "captures.h"
#include "engine/frames/byte_input.h"
#include "engine/frames/trace_select.h"
#include "support/trace_writer.h"

namespace vantrel {
namespace {

struct SelectCase {
  const char* name;
  std::optional<TraceDirection> direction;
  std::optional<std::size_t> length;
  std::vector<const char*> frames;  // hex
  std::uint64_t skipped;
};

class SelectFrames : public ::testing::TestWithParam<SelectCase> {};

// The ISO 14443-A capture as a binary trace, which does not say which
// frames are short: its one-byte frames are taken as bytes.
TEST_P(SelectFrames, TakesOneDirectionAndLength) {
  const std::string trace = captures::BinaryTrace(captures::AllCaptures()[0]);
  MemoryInput input(trace);
  TraceSelection selection(input, {GetParam().direction, GetParam().length});
  std::vector<std::uint8_t> units;
  TraceFrame frame;
  std::vector<std::vector<std::uint8_t>> got;
  while (selection.Next(units, frame)) got.push_back(units);
  std::vector<std::vector<std::uint8_t>> want;
  for (const char* hex : GetParam().frames) want.push_back(tracewriter::Hex(hex));
  EXPECT_EQ(got, want);
  EXPECT_EQ(selection.Skipped(), GetParam().skipped);
  EXPECT_EQ(selection.Read(), captures::AllCaptures()[0].rows.size());
  EXPECT_EQ(selection.Format(), TraceFormat::Proxmark3);
}

INSTANTIATE_TEST_SUITE_P(
    Iso14443a, SelectFrames,
    ::testing::Values(
        SelectCase{"TagOfLength3", TraceDirection::Tag, 3, {"04 DA 17", "08 B6 DD"}, 0},
        SelectCase{"ReaderOfLength4",
                   TraceDirection::Reader,
                   4,
                   {"30 04 26 EE", "30 04 26 EF", "50 00 57 CD", "60 04 D1 3D"},
                   0},
        SelectCase{"BothOfLength9",
                   std::nullopt,
                   9,
                   {"93 70 88 04 A8 1D 39 BB 3B", "95 70 11 22 33 44 44 9C C4"},
                   0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SelectFrames, TakesBitsFromLinesOfBits) {
  MemoryInput input(std::string_view("R: 101\nT: 1100\nR: 0\n"));
  TraceSelection selection(input, {TraceDirection::Reader, std::nullopt, TraceFormat::Auto, true});
  std::vector<std::uint8_t> units;
  TraceFrame frame;
  ASSERT_TRUE(selection.Next(units, frame));
  EXPECT_EQ(units, (std::vector<std::uint8_t>{1, 0, 1}));
  ASSERT_TRUE(selection.Next(units, frame));
  EXPECT_EQ(units, (std::vector<std::uint8_t>{0}));
  EXPECT_FALSE(selection.Next(units, frame));
}

// A Hitag capture as a binary trace: with bits, its frames as many bits as
// the first parity byte counts in the last byte.
TEST(SelectFrames, TakesBitsFromABinaryTraceOfBitFrames) {
  const captures::Capture& hitag = captures::AllCaptures()[6];
  ASSERT_EQ(std::string(hitag.protocol), "hitag");
  const std::string trace = captures::BinaryTrace(hitag);
  MemoryInput input(trace);
  TraceSelection selection(input, {TraceDirection::Reader, 20, TraceFormat::Auto, true});
  std::vector<std::uint8_t> units;
  TraceFrame frame;
  int frames = 0;
  while (selection.Next(units, frame)) {
    EXPECT_EQ(units.size(), 20u);
    ++frames;
  }
  EXPECT_EQ(frames, 3);  // the three reads of a page
}

TEST(SelectFrames, PassesOverShortAndEmptyFramesAndCountsDamage) {
  MemoryInput input(std::string_view("R: 93 20\nR: 9G\nR: 26(7)\nT:\nT: 44 00\n"));
  TraceSelection selection(input, {});
  std::vector<std::uint8_t> units;
  TraceFrame frame;
  int frames = 0;
  while (selection.Next(units, frame)) ++frames;
  EXPECT_EQ(frames, 2);
  EXPECT_EQ(selection.Damaged(), 1u);
  EXPECT_EQ(selection.Skipped(), 2u);
  ASSERT_EQ(selection.Damage().size(), 1u);
  EXPECT_EQ(selection.Damage()[0],
            "line 2: character 'G' at position 2 is not a hexadecimal digit");
}

}  // namespace
}  // namespace vantrel
