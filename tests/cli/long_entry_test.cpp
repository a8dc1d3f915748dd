// The longest entries each mode takes, and one character more, given as an
// argument and as a line of standard input.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>

#include "json_lines.h"
#include "support/bit_serial_crc.h"
#include "tool_process.h"

namespace vantrel::cli::testing {
namespace {

struct LongEntry {
  bool bits;
  std::size_t length;
  bool viaStdin;
  bool accepted;
};

void PrintTo(const LongEntry& c, std::ostream* os) {
  *os << (c.bits ? "bit" : "byte") << " entry of " << c.length << " characters"
      << (c.viaStdin ? " on standard input" : " as an argument");
}

// A varied entry: hexadecimal digits in both cases, or a bit pattern.
std::string MakeEntry(bool bits, std::size_t length) {
  static constexpr char kHex[] = "0123456789abcdefABCDEF";
  static constexpr char kBits[] = "1101001";
  std::string entry;
  for (std::size_t i = 0; i < length; ++i) {
    entry += bits ? kBits[i % (sizeof kBits - 1)] : kHex[(i * 7) % (sizeof kHex - 1)];
  }
  return entry;
}

std::string Hex4(std::uint16_t value) {
  char text[5];
  std::snprintf(text, sizeof text, "%04X", value);
  return text;
}

// The four registers the window computes for the entry, with start 0000h.
std::array<std::uint16_t, 4> ExpectedRegisters(bool bits, const std::string& entry) {
  using bitserial::Model16;
  auto crc = [](const CrcModel& m, const std::vector<std::uint8_t>& bytes) {
    return static_cast<std::uint16_t>(bitserial::OfBytes(m, bytes));
  };
  std::vector<std::uint8_t> values;
  if (bits) {
    // The reverse variants take each bit as a whole byte; the forward ones
    // shift in the bits themselves.
    for (const char bit : entry) values.push_back(bit == '1' ? 1 : 0);
    return {crc(Model16(0x8005, 0, true, 0), values), crc(Model16(0x1021, 0, true, 0), values),
            static_cast<std::uint16_t>(bitserial::OfBits(Model16(0x1021, 0, false, 0), values)),
            static_cast<std::uint16_t>(bitserial::OfBits(Model16(0x8005, 0, false, 0), values))};
  }
  for (std::size_t i = 0; i < entry.size(); i += 2) {
    values.push_back(static_cast<std::uint8_t>(std::stoi(entry.substr(i, 2), nullptr, 16)));
  }
  return {crc(Model16(0x8005, 0, true, 0), values), crc(Model16(0x1021, 0, true, 0), values),
          crc(Model16(0x1021, 0, false, 0), values), crc(Model16(0x8005, 0, false, 0), values)};
}

class LongEntries : public ::testing::TestWithParam<LongEntry> {};

TEST_P(LongEntries, AreComputedUpToTheLimitAndRefusedBeyondIt) {
  const LongEntry& c = GetParam();
  const std::string entry = MakeEntry(c.bits, c.length);
  std::vector<std::string> args{"--json"};
  if (c.bits) args.push_back("--bits");
  if (!c.viaStdin) args.push_back(entry);
  if (const auto why = ::vantrel::testing::WhyArgumentsCannotPass(args)) GTEST_SKIP() << *why;
  const ToolRun run = RunTool(args, c.viaStdin ? entry + "\r\n" : "");

  const auto lines = JsonLines(run.out);
  ASSERT_EQ(lines.size(), 1u);
  if (!c.accepted) {
    // A refused entry's record carries its first 64 characters and its length.
    EXPECT_EQ(lines[0]["entry"], entry.substr(0, 64));
    EXPECT_EQ(lines[0]["length"], c.length);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(lines[0]["error"], "entry has " + std::to_string(c.length) + " characters; at most " +
                                     std::to_string(c.length - 1) + " are taken");
    EXPECT_NE(run.err.find("at most"), std::string::npos);
    return;
  }
  EXPECT_EQ(lines[0]["entry"], entry);
  EXPECT_EQ(run.status, 0) << run.err;
  const auto expected = ExpectedRegisters(c.bits, entry);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(lines[0]["results"][i]["register"], Hex4(expected[i])) << "variant " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LongEntries,
    ::testing::Values(LongEntry{false, 32766, false, true}, LongEntry{false, 32767, false, false},
                      LongEntry{false, 32766, true, true}, LongEntry{false, 32767, true, false},
                      LongEntry{true, 32765, false, true}, LongEntry{true, 32766, false, false},
                      LongEntry{true, 32765, true, true}, LongEntry{true, 32766, true, false}));

}  // namespace
}  // namespace vantrel::cli::testing
