// The algorithms beside the CRCs behind one Checksum type: their check
// values, names and kinds, and the rule of how a check value of any width
// is sent after its frame and read back.
#include "engine/frames/checksum.h"

#include <gtest/gtest.h>

#include "engine/crc/catalogue.h"
#include "engine/frames/frame_crc.h"

namespace vantrel {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The value over "123456789", worked out by hand from each definition
// (and by Python's zlib for ADLER-32).
struct CheckCase {
  std::string_view name;
  int width;
  ChecksumKind kind;
  CrcValue check;
};

class AlgorithmCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(AlgorithmCheck, GivesItsCheckValue) {
  const CheckCase& c = GetParam();
  const std::optional<Checksum> sum = FindChecksum(c.name);
  ASSERT_TRUE(sum);
  EXPECT_FALSE(sum->IsCrc());
  EXPECT_EQ(sum->Name(), c.name);
  EXPECT_EQ(sum->Width(), c.width);
  EXPECT_EQ(sum->Kind(), c.kind);
  EXPECT_EQ(FormatHex(sum->Check(), HexDigits(c.width)), FormatHex(c.check, HexDigits(c.width)));
  EXPECT_EQ(sum->Compute({}), c.name == "ADLER-32"      ? 1
                              : c.name == "LRC-8"       ? 0
                              : c.name == "SUM-8/ONES"  ? 0xFF
                              : c.name == "INTERNET-16" ? 0xFFFF
                                                        : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Every, AlgorithmCheck,
    ::testing::Values(CheckCase{"XOR-8", 8, ChecksumKind::kXor, 0x31},
                      CheckCase{"SUM-8", 8, ChecksumKind::kSum, 0xDD},
                      CheckCase{"SUM-16", 16, ChecksumKind::kSum, 0x01DD},
                      CheckCase{"SUM-32", 32, ChecksumKind::kSum, 0x000001DD},
                      CheckCase{"LRC-8", 8, ChecksumKind::kSum, 0x23},
                      CheckCase{"SUM-8/ONES", 8, ChecksumKind::kSum, 0x22},
                      CheckCase{"INTERNET-16", 16, ChecksumKind::kSum, 0xF62A},
                      CheckCase{"FLETCHER-16", 16, ChecksumKind::kFletcher, 0x1EDE},
                      CheckCase{"FLETCHER-32", 32, ChecksumKind::kFletcher, 0xDF09D509},
                      CheckCase{"ADLER-32", 32, ChecksumKind::kAdler, 0x091E01DE}),
    [](const auto& info) {
      std::string name(info.param.name);
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(FindChecksum, TakesNamesAndAliasesInAnyCase) {
  EXPECT_EQ(FindChecksum("bcc")->Name(), "XOR-8");
  EXPECT_EQ(FindChecksum("Fletcher-16")->Name(), "FLETCHER-16");
  const std::optional<Checksum> arc = FindChecksum("crc-16/arc");
  ASSERT_TRUE(arc);
  EXPECT_TRUE(arc->IsCrc());
  EXPECT_EQ(arc->Kind(), ChecksumKind::kCrc);
  EXPECT_EQ(arc->Check(), 0xBB3Du);
  EXPECT_FALSE(FindChecksum("SUM-7"));
}

// No algorithm's name or alias is also a CRC model's.
TEST(FindChecksum, AlgorithmNamesAreNotCatalogueNames) {
  for (const AlgorithmModel& a : ChecksumAlgorithms()) {
    EXPECT_EQ(FindCrcModel(a.name), nullptr) << a.name;
    for (std::string_view alias : a.aliases) EXPECT_EQ(FindCrcModel(alias), nullptr) << alias;
  }
}

// A check value travels right-aligned in ceil(width / 8) bytes: a CRC in
// its model's order, an algorithm most significant byte first, either in
// the order given.
struct SentCase {
  std::string_view name;
  CrcValue value;
  std::optional<SentOrder> order;
  Bytes sent;
};

class Sent : public ::testing::TestWithParam<SentCase> {};

TEST_P(Sent, RightAlignedInWholeBytes) {
  const SentCase& c = GetParam();
  const Checksum sum = *FindChecksum(c.name);
  EXPECT_EQ(sum.Sent(c.value, c.order), c.sent);
  EXPECT_EQ(sum.SentSize(), c.sent.size());
  EXPECT_EQ(sum.Read(c.sent, c.order), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Sent,
    ::testing::Values(SentCase{"SUM-16", 0x01DD, std::nullopt, {0x01, 0xDD}},
                      SentCase{"SUM-16", 0x01DD, SentOrder::kLsbFirst, {0xDD, 0x01}},
                      SentCase{"ADLER-32", 0x091E01DE, std::nullopt, {0x09, 0x1E, 0x01, 0xDE}},
                      SentCase{"CRC-16/ARC", 0xBB3D, std::nullopt, {0x3D, 0xBB}},
                      SentCase{"CRC-16/ARC", 0xBB3D, SentOrder::kMsbFirst, {0xBB, 0x3D}},
                      SentCase{"CRC-12/DECT", 0xF5B, std::nullopt, {0x0F, 0x5B}},
                      SentCase{"CRC-12/UMTS", 0xDAF, std::nullopt, {0xAF, 0x0D}},
                      SentCase{"CRC-5/EPC-C1G2", 0x00, std::nullopt, {0x00}},
                      SentCase{"CRC-24/BLE", 0xC25A56, std::nullopt, {0x56, 0x5A, 0xC2}}));

// A field of the wrong size, or with bits set above the width, carries no
// value.
TEST(Sent, ReadRefusesFieldsThatCannotCarryAValue) {
  const Checksum dect = *FindChecksum("CRC-12/DECT");
  EXPECT_FALSE(dect.Read(Bytes{0x10, 0x00}));
  EXPECT_FALSE(dect.Read(Bytes{0x0F}));
  EXPECT_EQ(dect.Read(Bytes{0x0F, 0xFF}), 0xFFFu);
  EXPECT_FALSE(FindChecksum("CRC-5/EPC-C1G2")->Read(Bytes{0x20}));
}

// One rule for appending and checking, whatever the checksum: the value
// after the data in the order given (or the checksum's own), the trailer
// after it; the other order is told apart as swapped.
struct FrameRow {
  std::string_view name;
  std::optional<SentOrder> appended;  // the order the frame was built with
  std::optional<SentOrder> checked;   // the order it is checked in
  std::size_t trailer;
  FrameMatch expected;
};

class CheckFrames : public ::testing::TestWithParam<FrameRow> {};

TEST_P(CheckFrames, AppendThenCheck) {
  const FrameRow& row = GetParam();
  const Checksum sum = *FindChecksum(row.name);
  Bytes frame = {0x02, 0x10, 0x33, 0x7F, 0x80, 0xFE};
  const Bytes sent = SentCheck(sum, frame, row.appended);
  frame.insert(frame.end(), sent.begin(), sent.end());
  frame.insert(frame.end(), row.trailer, 0x03);
  const std::optional<FrameCheck> check = CheckFrame(sum, frame, row.checked, row.trailer);
  ASSERT_TRUE(check);
  EXPECT_EQ(check->match, row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CheckFrames,
    ::testing::Values(
        FrameRow{"BCC", std::nullopt, std::nullopt, 0, FrameMatch::Exact},
        FrameRow{"BCC", std::nullopt, std::nullopt, 1, FrameMatch::Exact},
        FrameRow{"ADLER-32", std::nullopt, std::nullopt, 0, FrameMatch::Exact},
        FrameRow{"ADLER-32", SentOrder::kLsbFirst, std::nullopt, 0, FrameMatch::Swapped},
        FrameRow{"ADLER-32", SentOrder::kLsbFirst, SentOrder::kLsbFirst, 2, FrameMatch::Exact},
        FrameRow{"CRC-16/ARC", std::nullopt, SentOrder::kLsbFirst, 0, FrameMatch::Exact},
        FrameRow{"CRC-16/ARC", std::nullopt, SentOrder::kMsbFirst, 0, FrameMatch::Swapped},
        FrameRow{"CRC-12/UMTS", std::nullopt, std::nullopt, 0, FrameMatch::Exact},
        FrameRow{"CRC-5/EPC-C1G2", std::nullopt, std::nullopt, 4, FrameMatch::Exact}));

TEST(CheckFrames, ShorterThanTheFieldAndTrailerIsNotChecked) {
  const Checksum sum = *FindChecksum("SUM-32");
  EXPECT_FALSE(CheckFrame(sum, Bytes{1, 2, 3, 4, 5}, std::nullopt, 2));
  EXPECT_TRUE(CheckFrame(sum, Bytes{1, 2, 3, 4, 5, 6}, std::nullopt, 2));
}

}  // namespace
}  // namespace vantrel
