// The algorithms beside the CRCs behind one Checksum type: their check
// values, names and kinds, and the rule of how a check value of any width
// is sent after its frame and read back.
#include "engine/frames/checksum.h"

#include <gtest/gtest.h>

#include "engine/crc/catalogue.h"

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

}  // namespace
}  // namespace vantrel
