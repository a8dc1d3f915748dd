// The four variants against the published check values, the whole-run
// result texts, and an independent reference (Boost.CRC and the numeric form).
#include <gtest/gtest.h>

#include <boost/crc.hpp>
#include <random>
#include <string>
#include <vector>

#include "harness.h"

namespace vantrel::testing {
namespace {

// The ASCII codes of "123456789" written as hex digits, two to a byte: '1' is 31 and '9' is 39.
const Text kDigits1To9 = u"313233343536373839";

struct CheckRow {
  // 1, 2 or 3, for the presets 0000, FFFF and 89EC.
  int startBox;
  bool oneComp;
  // In the order reflected 8005, reflected 1021, forward 1021, forward 8005, the same order as the
  // Boost references further down.
  numeric::Registers registers;
};

class CheckValues : public ::testing::TestWithParam<CheckRow> {};

TEST_P(CheckValues, RegistersOfDigitsOneToNine) {
  const CheckRow& row = GetParam();
  Harness h;
  h.Set(kDigits1To9, true, row.startBox, row.oneComp);
  h.Run();
  EXPECT_EQ(h.Registers(), row.registers);
}

// Each complement row is the row above it with all bits inverted: BB3D becomes 44C2, since BB3D ^
// FFFF = 44C2.
INSTANTIATE_TEST_SUITE_P(AllStartValues, CheckValues,
                         ::testing::Values(CheckRow{1, false, {0xBB3D, 0x2189, 0x31C3, 0xFEE8}},
                                           CheckRow{1, true, {0x44C2, 0xDE76, 0xCE3C, 0x0117}},
                                           CheckRow{2, false, {0x4B37, 0x6F91, 0x29B1, 0xAEE7}},
                                           CheckRow{2, true, {0xB4C8, 0x906E, 0xD64E, 0x5118}},
                                           CheckRow{3, false, {0xDFDE, 0x26B1, 0x2D23, 0x39CE}},
                                           CheckRow{3, true, {0x2021, 0xD94E, 0xD2DC, 0xC631}}));

// The whole-run table: the four result texts of an entry under each
// setting, as the window and vantrel-crc show them. Their tests compare
// against the engine for a few rows; the table itself lives here.
struct WholeRunRow {
  Text entry;
  bool byteEntry;
  int startBox;
  bool oneComp;
  // Same order as the registers, but the two reflected results are shown low byte first: register
  // BB3D reads "3DBB", while the forward 31C3 stays "31C3".
  std::array<Text, 4> texts;
};

// Narrows the UTF-16 entry one character at a time, which is enough for the ASCII digits used in
// these rows.
void PrintTo(const WholeRunRow& row, std::ostream* os) {
  *os << '"' << std::string(row.entry.begin(), row.entry.end()) << '"'
      << (row.byteEntry ? " byte" : " bit") << " box " << row.startBox
      << (row.oneComp ? " complement" : "");
}

class WholeRun : public ::testing::TestWithParam<WholeRunRow> {};

TEST_P(WholeRun, ShowsFourResultTexts) {
  const WholeRunRow& row = GetParam();
  Harness h;
  // Bit entry has to be switched on before Set fills in the entry; byte entry needs no such call.
  if (!row.byteEntry) h.calculator.SetBitEntryFields();
  h.Set(row.entry, row.byteEntry, row.startBox, row.oneComp);
  EXPECT_EQ(h.Run(), row.texts);
  // Matching texts are not enough: the run must also have counted no refusal.
  EXPECT_EQ(h.window.refusals, 0);
}

// The empty rows with box 3 show how the preset is held. The forward registers keep 89EC, while
// the reflected ones hold its bits in reverse, 3791, shown low byte first as "9137". Complemented,
// these give "7613" and "6EC8".
INSTANTIATE_TEST_SUITE_P(
    ByteEntry, WholeRun,
    ::testing::Values(
        WholeRunRow{kDigits1To9, true, 1, false, {u"3DBB", u"8921", u"31C3", u"FEE8"}},
        WholeRunRow{kDigits1To9, true, 1, true, {u"C244", u"76DE", u"CE3C", u"0117"}},
        WholeRunRow{kDigits1To9, true, 2, false, {u"374B", u"916F", u"29B1", u"AEE7"}},
        WholeRunRow{kDigits1To9, true, 2, true, {u"C8B4", u"6E90", u"D64E", u"5118"}},
        WholeRunRow{kDigits1To9, true, 3, false, {u"DEDF", u"B126", u"2D23", u"39CE"}},
        // An empty entry leaves every register at its preset.
        WholeRunRow{u"", true, 1, false, {u"0000", u"0000", u"0000", u"0000"}},
        WholeRunRow{u"", true, 2, false, {u"FFFF", u"FFFF", u"FFFF", u"FFFF"}},
        WholeRunRow{u"", true, 3, false, {u"9137", u"9137", u"89EC", u"89EC"}},
        WholeRunRow{u"", true, 3, true, {u"6EC8", u"6EC8", u"7613", u"7613"}},
        WholeRunRow{u"", true, 2, true, {u"0000", u"0000", u"0000", u"0000"}},
        WholeRunRow{u"01", true, 1, false, {u"C1C0", u"8911", u"1021", u"8005"}},
        WholeRunRow{u"00FF", true, 1, false, {u"4040", u"780F", u"1EF0", u"0202"}},
        // A byte 128 enters the reverse registers last and the forward ones first.
        WholeRunRow{u"80", true, 1, false, {u"01A0", u"0884", u"9188", u"8303"}},
        // Lower-case digits and a lone last digit: the bytes AB and CC.
        WholeRunRow{u"abc", true, 1, false, {u"7F65", u"3747", u"D944", u"78A1"}},
        WholeRunRow{u"ABC", true, 1, false, {u"7F65", u"3747", u"D944", u"78A1"}}));

// From a zero preset a lone bit 1 leaves the polynomial itself in the forward registers, 1021 and
// 8005, just as the byte 01 does above. For "1011" the forward 1021 result is the polynomial
// shifted by 0, 1 and 3 places and combined: 1021 ^ 2042 ^ 8108 = B16B.
INSTANTIATE_TEST_SUITE_P(
    BitEntry, WholeRun,
    ::testing::Values(WholeRunRow{u"1", false, 1, false, {u"C1C0", u"8911", u"1021", u"8005"}},
                      WholeRunRow{
                          u"00110001", false, 2, false, {u"BDDA", u"6A62", u"C782", u"7DA7"}},
                      WholeRunRow{u"1011", false, 1, false, {u"C1AC", u"EA14", u"B16B", u"8039"}},
                      WholeRunRow{u"1011", false, 2, true, {u"3E77", u"34E8", u"408B", u"8014"}}));

// Reference CRC of a frame with Boost's bit-by-bit engine.
std::uint16_t BoostCrc(const std::vector<std::uint8_t>& frame, std::uint16_t poly,
                       std::uint16_t init, bool comp, bool reflected) {
  // The complement is Boost's final XOR with FFFF. One flag sets both input and remainder
  // reflection, and `init` is given unreflected in either case, so callers pass 89EC for all four
  // variants.
  boost::crc_basic<16> crc(poly, init, comp ? 0xFFFF : 0x0000, reflected, reflected);
  crc.process_bytes(frame.data(), frame.size());
  return static_cast<std::uint16_t>(crc.checksum());
}

// Writes two digits for each byte, high half first, so leading zeros stay: 0x0A becomes "0A". An
// empty frame gives an empty text.
Text HexText(const std::vector<std::uint8_t>& frame, bool lowercase) {
  static constexpr char16_t kUpper[] = u"0123456789ABCDEF";
  static constexpr char16_t kLower[] = u"0123456789abcdef";
  const char16_t* digits = lowercase ? kLower : kUpper;
  Text text;
  for (const std::uint8_t byte : frame) {
    text.push_back(digits[byte >> 4]);
    text.push_back(digits[byte & 0xF]);
  }
  return text;
}

// All 24 settings agree with Boost.CRC on random frames of 0 to 64 bytes.
TEST(Reference, RandomFramesAgreeWithBoostCrcInEverySetting) {
  // A fixed seed gives the same frames on every run, so a failure can be repeated.
  std::mt19937 random(20261221);
  const std::uint16_t inits[] = {0x0000, 0xFFFF, 0x89EC};
  for (int n = 0; n < 300; ++n) {
    std::vector<std::uint8_t> frame(random() % 65);
    for (auto& byte : frame) byte = static_cast<std::uint8_t>(random());
    for (int startBox = 1; startBox <= 3; ++startBox) {
      for (const bool oneComp : {false, true}) {
        const std::uint16_t init = inits[startBox - 1];
        // These four must stay in the register order of CheckRow, because numeric::Texts gets them
        // by position.
        const numeric::Registers expected{BoostCrc(frame, 0x8005, init, oneComp, true),
                                          BoostCrc(frame, 0x1021, init, oneComp, true),
                                          BoostCrc(frame, 0x1021, init, oneComp, false),
                                          BoostCrc(frame, 0x8005, init, oneComp, false)};
        // A new harness for each setting, so no register or field carries over from the one
        // before.
        Harness h;
        // Odd rounds enter the digits in lower case and even rounds in upper case, so both
        // spellings are covered.
        h.Set(HexText(frame, n % 2 == 1), true, startBox, oneComp);
        ASSERT_EQ(h.Run(), numeric::Texts(expected))
            << "frame of " << frame.size() << " bytes, start box " << startBox << ", complement "
            << oneComp;
      }
    }
  }
}

// Random bit strings in bit entry agree with the numeric form.
TEST(Reference, RandomBitStringsAgreeWithTheNumericForm) {
  std::mt19937 random(1021);
  for (int n = 0; n < 300; ++n) {
    // Lengths run from 0 to 199, so the empty string and lengths that are not whole bytes can
    // occur, which the byte frames above cannot provide.
    Text bits(random() % 200, u'0');
    for (auto& c : bits) c = (random() & 1) ? u'1' : u'0';
    for (int startBox = 1; startBox <= 3; ++startBox) {
      for (const bool oneComp : {false, true}) {
        Harness h;
        h.calculator.SetBitEntryFields();
        h.Set(bits, false, startBox, oneComp);
        // Here the reference is the project's own numeric form, fed the same bit string, rather
        // than Boost.
        ASSERT_EQ(h.Run(), numeric::Texts(numeric::OfBits(bits, {startBox, oneComp, 0})))
            << bits.size() << " bits, start box " << startBox << ", complement " << oneComp;
      }
    }
  }
}

}  // namespace
}  // namespace vantrel::testing
