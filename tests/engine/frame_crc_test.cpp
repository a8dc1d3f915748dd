// A CRC appended in wire order and checked again: every window setting and
// every catalogue model, in byte and bit entry; single flipped bits; and
// frames whose CRC bytes are the other way round.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/crc/catalogue.h"
#include "engine/frames/frame_crc.h"
#include "engine/frames/frame_match.h"
#include "harness.h"
#include "support/catalogue_counts.h"

namespace vantrel {
namespace {

using Units = std::vector<std::uint8_t>;

// Random data of 0 to 40 units: bytes, or bits in bit entry.
Units RandomData(std::mt19937& random, bool bitEntry) {
  Units data(random() % 41);
  for (std::uint8_t& unit : data) unit = static_cast<std::uint8_t>(random() % (bitEntry ? 2 : 256));
  return data;
}

Units Finished(const CrcEngine& engine, const Units& data, bool bitEntry) {
  Units frame = data;
  const Units sent = SentCrc(engine, data, bitEntry).value();
  frame.insert(frame.end(), sent.begin(), sent.end());
  return frame;
}

struct ModeRow {
  const char* name;
  bool bitEntry;
};

class EveryCandidate : public ::testing::TestWithParam<ModeRow> {};

TEST_P(EveryCandidate, AppendThenCheckIsRight) {
  const bool bits = GetParam().bitEntry;
  std::mt19937 random(14);
  for (const Candidate& candidate : FrameCandidates(bits, false)) {
    const CrcEngine engine(candidate.model);
    for (int round = 0; round < 20; ++round) {
      const Units frame = Finished(engine, RandomData(random, bits), bits);
      const std::optional<FrameCheck> check = CheckFrame(engine, frame, bits);
      ASSERT_TRUE(check.has_value());
      EXPECT_EQ(check->match, FrameMatch::Exact) << candidate.model.name;
    }
  }
}

TEST_P(EveryCandidate, EveryFlippedBitIsCaught) {
  const bool bits = GetParam().bitEntry;
  std::mt19937 random(1415);
  for (const Candidate& candidate : FrameCandidates(bits, false)) {
    const CrcEngine engine(candidate.model);
    const Units frame = Finished(engine, RandomData(random, bits), bits);
    for (std::size_t unit = 0; unit < frame.size(); ++unit) {
      for (int bit = 0; bit < (bits ? 1 : 8); ++bit) {
        Units broken = frame;
        broken[unit] ^= static_cast<std::uint8_t>(1u << bit);
        EXPECT_NE(CheckFrame(engine, broken, bits)->match, FrameMatch::Exact)
            << candidate.model.name << " unit " << unit << " bit " << bit;
      }
    }
  }
}

TEST_P(EveryCandidate, TheCandidateCountIsTheWindowsAndTheCatalogues) {
  const bool bits = GetParam().bitEntry;
  std::size_t window = 0;
  for (const Candidate& candidate : FrameCandidates(bits, false))
    window += candidate.window ? 1 : 0;
  EXPECT_EQ(window, bits ? 12u : 24u);
  EXPECT_EQ(FrameCandidates(bits, true).size(), window);
  // Byte frames carry only CRCs of whole bytes; bit frames carry every width.
  EXPECT_EQ(FrameCandidates(bits, false).size() - window,
            ::vantrel::testing::CatalogueModelsFor(bits));
}

INSTANTIATE_TEST_SUITE_P(Modes, EveryCandidate,
                         ::testing::Values(ModeRow{"ByteEntry", false}, ModeRow{"BitEntry", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// In byte entry the CRC as sent is exactly the four digits the window shows.
TEST(SentCrc, WindowSettingsSendTheDigitsTheWindowShows) {
  const Text entry = u"0201A0FF3C";
  const Units data{0x02, 0x01, 0xA0, 0xFF, 0x3C};
  for (WindowStart start : kWindowStarts) {
    for (bool complement : {false, true}) {
      testing::Harness h;
      h.Set(entry, true, static_cast<int>(start) + 1, complement);
      const std::array<Text, 4> shown = h.Run();
      for (std::size_t v = 0; v < kWindowVariants.size(); ++v) {
        const CrcEngine engine(WindowSettingModel({kWindowVariants[v], start, complement}));
        const Units sent = SentCrc(engine, data, false).value();
        ASSERT_EQ(sent.size(), 2u);
        char digits[5];
        std::snprintf(digits, sizeof digits, "%02X%02X", sent[0], sent[1]);
        EXPECT_EQ(std::u16string(digits, digits + 4), shown[v])
            << VariantCaption(kWindowVariants[v]);
      }
    }
  }
}

struct SwapRow {
  const char* name;
  const char* model;
  bool bitEntry;
  FrameMatch expected;
};

class SwappedCrc : public ::testing::TestWithParam<SwapRow> {};

// The CRC's bytes reversed match as Swapped in byte entry, never in bit
// entry, and never for a one-byte CRC.
TEST_P(SwappedCrc, ReversedCrcBytes) {
  const SwapRow& row = GetParam();
  const CrcEngine engine(*FindCrcModel(row.model));
  std::mt19937 random(7);
  int tried = 0;
  for (int round = 0; round < 50; ++round) {
    Units frame = Finished(engine, RandomData(random, row.bitEntry), row.bitEntry);
    const std::size_t units = CrcUnits(engine.Model(), row.bitEntry);
    const std::size_t group = row.bitEntry ? 8 : 1;
    // Reverse the order of the CRC's bytes (groups of 8 bits in bit entry).
    Units crc(frame.end() - static_cast<std::ptrdiff_t>(units), frame.end());
    Units reversed;
    for (std::size_t g = crc.size(); g >= group; g -= group) {
      reversed.insert(reversed.end(), crc.begin() + static_cast<std::ptrdiff_t>(g - group),
                      crc.begin() + static_cast<std::ptrdiff_t>(g));
    }
    if (reversed == crc) continue;  // a palindrome is its own swap
    std::copy(reversed.begin(), reversed.end(), frame.end() - static_cast<std::ptrdiff_t>(units));
    EXPECT_EQ(CheckFrame(engine, frame, row.bitEntry)->match, row.expected);
    ++tried;
  }
  EXPECT_GT(tried, 40);
}

INSTANTIATE_TEST_SUITE_P(
    Models, SwappedCrc,
    ::testing::Values(SwapRow{"Kermit", "CRC-16/KERMIT", false, FrameMatch::Swapped},
                      SwapRow{"Xmodem", "CRC-16/XMODEM", false, FrameMatch::Swapped},
                      SwapRow{"Crc32", "CRC-32/ISO-HDLC", false, FrameMatch::Swapped},
                      SwapRow{"Crc24", "CRC-24/OPENPGP", false, FrameMatch::Swapped},
                      SwapRow{"XmodemBits", "CRC-16/XMODEM", true, FrameMatch::None}),
    [](const auto& info) { return std::string(info.param.name); });

struct ShortRow {
  const char* name;
  const char* model;
  bool bitEntry;
  std::size_t length;
  bool checked;
};

class FrameLength : public ::testing::TestWithParam<ShortRow> {};

// A frame must hold the whole CRC; a byte frame cannot carry a width that
// is not whole bytes.
TEST_P(FrameLength, ShortFramesAndOddWidths) {
  const ShortRow& row = GetParam();
  const CrcEngine engine(*FindCrcModel(row.model));
  const Units frame(row.length, 0);
  EXPECT_EQ(CheckFrame(engine, frame, row.bitEntry).has_value(), row.checked);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, FrameLength,
    ::testing::Values(ShortRow{"OneByteFor16", "CRC-16/KERMIT", false, 1, false},
                      ShortRow{"TwoBytesFor16", "CRC-16/KERMIT", false, 2, true},
                      ShortRow{"FifteenBitsFor16", "CRC-16/XMODEM", true, 15, false},
                      ShortRow{"SixteenBitsFor16", "CRC-16/XMODEM", true, 16, true},
                      ShortRow{"Crc5InBytes", "CRC-5/EPC-C1G2", false, 4, false},
                      ShortRow{"Crc5InBits", "CRC-5/EPC-C1G2", true, 5, true},
                      ShortRow{"Crc82InBits", "CRC-82/DARC", true, 90, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantrel
