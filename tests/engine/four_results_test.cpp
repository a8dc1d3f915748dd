// The four results in one pass against the numeric bit-serial registers,
// by every path this CPU has, for every start value and complement, over
// entries of every length up to past the digit table (so the core's path
// is taken too), odd lengths and lower-case digits included; and where a
// run of digits stops.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/frames/four_results.h"
#include "support/numeric_crc.h"

namespace vantrel {
namespace {

struct SettingRow {
  const char* name;
  WindowStart start;
  int startBox;  // the numeric reference's start box
  bool complement;
};

class FourResultsOf : public ::testing::TestWithParam<SettingRow> {};

// The bytes a window entry stands for: pairs of digits, a lone last digit
// standing for itself twice.
std::basic_string<std::uint8_t> EntryBytes(const std::string& digits) {
  std::basic_string<std::uint8_t> bytes;
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    const std::string pair =
        i + 1 < digits.size() ? digits.substr(i, 2) : digits.substr(i, 1) + digits[i];
    bytes.push_back(static_cast<std::uint8_t>(std::stoul(pair, nullptr, 16)));
  }
  return bytes;
}

// Random hex digits in both cases.
std::string RandomDigits(std::mt19937& random, std::size_t count) {
  static constexpr char kDigits[] = "0123456789ABCDEFabcdef";
  std::string text(count, '0');
  for (char& c : text) c = kDigits[random() % 22];
  return text;
}

TEST_P(FourResultsOf, EveryLengthMatchesTheBitSerialRegisters) {
  const SettingRow& row = GetParam();
  const numeric::Setting setting{row.startBox, row.complement, 0};
  for (const FourResults::Path path : {FourResults::Path::kPortable, FourResults::Path::kWideTable,
                                       FourResults::Path::kWideClmul}) {
    if (!FourResults::OnThisCpu(path)) continue;
    const FourResults four(row.start, row.complement, path);
    std::mt19937 random(static_cast<unsigned>(row.startBox * 2 + row.complement));
    for (std::size_t length = 0; length <= FourResults::kTableDigits + 70; ++length) {
      for (int trial = 0; trial < 4; ++trial) {
        const std::string digits = RandomDigits(random, length);
        const numeric::Registers expected = numeric::OfBytes(EntryBytes(digits), setting);
        const std::optional<FourCrcs> got = four.Entry(digits);
        ASSERT_TRUE(got) << digits;
        for (std::size_t v = 0; v < 4; ++v) {
          ASSERT_EQ((*got)[v], expected[v])
              << "path " << static_cast<int>(path) << ", variant " << v << " of " << digits;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, FourResultsOf,
    ::testing::Values(SettingRow{"Zero", WindowStart::Zero, 1, false},
                      SettingRow{"ZeroComplement", WindowStart::Zero, 1, true},
                      SettingRow{"Ones", WindowStart::Ones, 2, false},
                      SettingRow{"OnesComplement", WindowStart::Ones, 2, true},
                      SettingRow{"Preset3791", WindowStart::Preset3791, 3, false},
                      SettingRow{"Preset3791Complement", WindowStart::Preset3791, 3, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct RunRow {
  const char* text;
  std::size_t digits;  // where the run of digits stops
};

class RunOfDigits : public ::testing::TestWithParam<RunRow> {};

// The run stops at the first byte that is no hex digit, and its results are
// those of the run alone.
TEST_P(RunOfDigits, StopsAtTheFirstOtherByte) {
  const RunRow& row = GetParam();
  const FourResults four(WindowStart::Ones, false);
  const FourResults::Scan scan = four.Run(row.text);
  EXPECT_EQ(scan.digits, row.digits);
  const std::string run = std::string(row.text).substr(0, row.digits);
  EXPECT_EQ(scan.crcs, four.Entry(run).value());
  if (scan.digits < std::string_view(row.text).size()) {
    EXPECT_FALSE(four.Entry(row.text));
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, RunOfDigits,
                         ::testing::Values(RunRow{"0102\n0304\n", 4}, RunRow{"0102", 4},
                                           RunRow{"", 0}, RunRow{"\n", 0}, RunRow{"A1B 2", 3},
                                           RunRow{"12g4", 2}, RunRow{"FF\r\n", 2},
                                           RunRow{"0x12", 1}, RunRow{"ab\xC3\xA9", 2}));

// A run longer than the table stops at its line's end all the same.
TEST(RunOfDigits, LongRunStopsAtTheLineEnd) {
  const FourResults four(WindowStart::Zero, true);
  std::mt19937 random(7);
  const std::string digits = RandomDigits(random, 3 * FourResults::kTableDigits + 1);
  const FourResults::Scan scan = four.Run(digits + "\n00");
  EXPECT_EQ(scan.digits, digits.size());
  const numeric::Registers expected =
      numeric::OfBytes(EntryBytes(digits), numeric::Setting{1, true, 0});
  for (std::size_t v = 0; v < 4; ++v) EXPECT_EQ(scan.crcs[v], expected[v]) << v;
}

struct PathRow {
  const char* name;
  FourResults::Path path;
};

class FourResultsPath : public ::testing::TestWithParam<PathRow> {};

// Each path this CPU has against the portable one on every length to past
// the table, with a bad byte at every place (runs past the table, and past
// the wide read's 128 bytes, included).
TEST_P(FourResultsPath, AgreesWithThePortablePath) {
  const FourResults::Path path = GetParam().path;
  if (!FourResults::OnThisCpu(path)) GTEST_SKIP() << "this CPU has not the instructions";
  const FourResults four(WindowStart::Preset3791, true, path);
  const FourResults portable(WindowStart::Preset3791, true, FourResults::Path::kPortable);
  const std::string bad = std::string("\n\r /Gg\x80", 8) + '\0';
  std::mt19937 random(19);
  for (std::size_t length = 0; length <= 140; ++length) {
    const std::string digits = RandomDigits(random, length);
    for (std::size_t at = 0; at <= length; ++at) {
      std::string text = digits;
      if (at < length) text[at] = bad[random() % bad.size()];
      const FourResults::Scan got = four.Run(text);
      const FourResults::Scan expected = portable.Run(text);
      ASSERT_EQ(got.digits, expected.digits) << text;
      ASSERT_EQ(got.crcs, expected.crcs) << text;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, FourResultsPath,
                         ::testing::Values(PathRow{"WideTable", FourResults::Path::kWideTable},
                                           PathRow{"WideClmul", FourResults::Path::kWideClmul}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LinesRow {
  const char* name;
  std::string stop;  // the line after the plain ones, where Lines stops
};

class LinesOf : public ::testing::TestWithParam<LinesRow> {};

// Plain lines of every length to the table's, each as Entry gives it, up
// to the first line that is not one (which Lines leaves to the caller), by
// every path this CPU has; and no more than max lines.
TEST_P(LinesOf, TakesThePlainLinesBeforeAnyOther) {
  std::mt19937 random(23);
  std::vector<std::string> plain;
  std::string text;
  for (std::size_t length = 1; length <= FourResults::kTableDigits; ++length) {
    plain.push_back(RandomDigits(random, length));
    text += plain.back() + "\n";
  }
  text += GetParam().stop;
  for (const FourResults::Path path : {FourResults::Path::kPortable, FourResults::Path::kWideTable,
                                       FourResults::Path::kWideClmul}) {
    if (!FourResults::OnThisCpu(path)) continue;
    const FourResults four(WindowStart::Ones, true, path);
    std::vector<FourResults::Line> lines(plain.size() + 8);
    ASSERT_EQ(four.Lines(text, lines.data(), lines.size()), plain.size()) << static_cast<int>(path);
    for (std::size_t i = 0; i < plain.size(); ++i) {
      ASSERT_EQ(lines[i].digits, plain[i].size()) << i;
      ASSERT_EQ(lines[i].crcs, four.Entry(plain[i]).value()) << plain[i];
    }
    EXPECT_EQ(four.Lines(text, lines.data(), 40), 40u);
    EXPECT_EQ(four.Lines(text, lines.data(), 0), 0u);
    // No text at all, as a reader gives before its first block.
    EXPECT_EQ(four.Lines(std::string_view(), lines.data(), lines.size()), 0u);
    EXPECT_EQ(four.Run(std::string_view()).digits, 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Stops, LinesOf,
    ::testing::Values(LinesRow{"End", ""}, LinesRow{"NoLineBreak", "0102"},
                      LinesRow{"Empty", "\n0102\n"}, LinesRow{"CarriageReturn", "0102\r\n"},
                      LinesRow{"Blank", "01 02\n"}, LinesRow{"NotADigit", "01G2\n"},
                      LinesRow{"PastTheTable", std::string(129, 'A') + "\n0102\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The results of "123456789" as ASCII hex are the catalogue models' check
// values where the setting is a catalogue model.
TEST(FourResultsOf, CheckValuesOfNamedModels) {
  const FourResults arc(WindowStart::Zero, false);
  // "123456789" as bytes: 31 32 ... 39.
  const FourCrcs crcs = arc.Entry("313233343536373839").value();
  EXPECT_EQ(crcs[0], 0xBB3D);  // CRC-16/ARC
  EXPECT_EQ(crcs[1], 0x2189);  // CRC-16/KERMIT
  EXPECT_EQ(crcs[2], 0x31C3);  // CRC-16/XMODEM
  EXPECT_EQ(crcs[3], 0xFEE8);  // CRC-16/UMTS
}

}  // namespace
}  // namespace vantrel
