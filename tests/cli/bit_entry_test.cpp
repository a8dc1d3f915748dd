// Bit entry (--bits) through the built tool.
#include <gtest/gtest.h>

#include "json_lines.h"
#include "tool_process.h"

namespace vantrel::cli::testing {
namespace {

struct BitCase {
  const char* entry;
  const char* start;
  std::size_t variant;  // 0 Reverse CRC-16 ... 3 Forward CRC-16
  const char* text;
  const char* reg;
};

void PrintTo(const BitCase& c, std::ostream* os) {
  *os << c.entry << " start " << c.start << " variant " << c.variant;
}

class BitEntry : public ::testing::TestWithParam<BitCase> {};

TEST_P(BitEntry, FeedsTheTypedBits) {
  const BitCase& c = GetParam();
  const ToolRun run = RunTool({"--bits", "--json", "--start", c.start, c.entry});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto lines = JsonLines(run.out);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["mode"], "bit");
  const nlohmann::json& result = lines[0]["results"][c.variant];
  EXPECT_EQ(result["text"], c.text);
  EXPECT_EQ(result["register"], c.reg);
  // No catalogue algorithm describes a bit entry.
  for (const auto& each : lines[0]["results"]) EXPECT_TRUE(each["model"].is_null());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BitEntry,
    ::testing::Values(
        // The bits of the byte 31, most significant first: as byte entry 31.
        BitCase{"00110001", "FFFF", 2, "C782", "C782"}, BitCase{"1011", "0000", 2, "B16B", "B16B"},
        // One bit: the reverse variants feed it as the byte 01, the forward
        // ones as a single bit.
        BitCase{"1", "0000", 0, "C1C0", "C0C1"}, BitCase{"1", "0000", 1, "8911", "1189"},
        BitCase{"1", "0000", 2, "1021", "1021"}, BitCase{"1", "0000", 3, "8005", "8005"},
        // No bits leave the preset.
        BitCase{"", "3791", 0, "9137", "3791"}, BitCase{"", "3791", 3, "89EC", "89EC"}));

TEST(BitEntry, ForwardCcittOfAByteBitsEqualsByteEntry) {
  const ToolRun bits = RunTool({"--bits", "--json", "--start", "FFFF", "00110001"});
  const ToolRun bytes = RunTool({"--json", "--start", "FFFF", "31"});
  ASSERT_EQ(bits.status, 0);
  ASSERT_EQ(bytes.status, 0);
  EXPECT_EQ(JsonLines(bits.out)[0]["results"][2]["text"],
            JsonLines(bytes.out)[0]["results"][2]["text"]);
}

}  // namespace
}  // namespace vantrel::cli::testing
