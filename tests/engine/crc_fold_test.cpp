// Folding by carry-less multiplication against the slicing tables and the
// bit-serial form: every catalogue model up to width 64 and random models of
// every width 1 to 64, on each path this CPU has, over every length 0 to
// 4096 from unaligned starts, over inputs split across Update calls, and
// over a few long inputs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "engine/crc/catalogue.h"
#include "engine/crc/crc_engine.h"
#include "engine/crc/crc_fold.h"
#include "support/bit_serial_crc.h"
#include "support/random_crc.h"

namespace vantrel::testing {
namespace {

constexpr std::size_t kMaxLength = 4096;
constexpr CrcPath kPaths[] = {CrcPath::kSlicing, CrcPath::kPclmul, CrcPath::kVpclmul};

std::string Hex(const CrcModel& m, CrcValue v) { return FormatHex(v, HexDigits(m.width)); }

// The CRC of every prefix of `bytes`, lengths 0 to bytes.size(), by the
// bit-serial form, one byte at a time.
std::vector<CrcValue> BitSerialPrefixes(const CrcModel& m, std::span<const std::uint8_t> bytes) {
  std::vector<CrcValue> crcs{bitserial::Finish(m, m.init)};
  CrcValue reg = m.init;
  for (std::uint8_t byte : bytes) {
    for (int i = 0; i < 8; ++i)
      reg = bitserial::ShiftBit(m, reg, (byte >> (m.refin ? i : 7 - i)) & 1);
    crcs.push_back(bitserial::Finish(m, reg));
  }
  return crcs;
}

// The CRC of bytes by the path given, from Start to Finish.
CrcValue On(const CrcEngine& engine, CrcPath path, std::span<const std::uint8_t> bytes) {
  return engine.Finish(engine.UpdateOn(path, engine.Start(), bytes));
}

std::string PathName(CrcPath path) { return std::string(CrcPathName(path)); }

bool SkipUnlessOnThisCpu(CrcPath path) {
  if (CrcPathOnThisCpu(path)) return false;
  std::cout << "This CPU has no " << CrcPathName(path) << " path\n";
  return true;
}

// Every length 0 to 4096 from seven starts in turn, among them odd ones
// and one just short of a 64-byte line; the references are the prefixes'
// CRCs from each start.
class CatalogueOnPath : public ::testing::TestWithParam<std::tuple<CrcPath, CrcModel>> {};

TEST_P(CatalogueOnPath, AgreesWithBitSerialAndSlicingAtEveryLength) {
  const auto& [path, m] = GetParam();
  if (SkipUnlessOnThisCpu(path)) GTEST_SKIP();
  constexpr std::size_t kStarts[] = {0, 1, 3, 8, 15, 33, 63};
  std::mt19937_64 random(m.width * 7919u + static_cast<unsigned>(m.poly));
  const auto buffer = RandomBytes(kMaxLength + 64, random);
  const CrcEngine engine(m);
  std::vector<std::vector<CrcValue>> want;
  for (std::size_t start : kStarts) {
    want.push_back(BitSerialPrefixes(m, std::span(buffer).subspan(start, kMaxLength)));
  }
  for (std::size_t n = 0; n <= kMaxLength; ++n) {
    const std::size_t which = n % std::size(kStarts);
    const auto bytes = std::span(buffer).subspan(kStarts[which], n);
    ASSERT_EQ(Hex(m, On(engine, path, bytes)), Hex(m, want[which][n]))
        << "length " << n << " from byte " << kStarts[which];
    if (n % 64 == 0 || n < 300) {
      ASSERT_EQ(Hex(m, On(engine, path, bytes)), Hex(m, On(engine, CrcPath::kSlicing, bytes)))
          << "length " << n << " from byte " << kStarts[which];
    }
  }
}

std::vector<CrcModel> CatalogueUpTo64() {
  std::vector<CrcModel> models;
  for (const CrcModel& m : CrcCatalogue()) {
    if (m.width <= 64) models.push_back(m);
  }
  return models;
}

std::string CatalogueCaseName(const ::testing::TestParamInfo<std::tuple<CrcPath, CrcModel>>& info) {
  std::string name =
      PathName(std::get<0>(info.param)) + "_" + std::string(std::get<1>(info.param).name);
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(EveryPath, CatalogueOnPath,
                         ::testing::Combine(::testing::ValuesIn(kPaths),
                                            ::testing::ValuesIn(CatalogueUpTo64())),
                         CatalogueCaseName);

class WidthOnPath : public ::testing::TestWithParam<std::tuple<CrcPath, int>> {};

// Random models at random lengths and starts, whole and cut into pieces at
// random points: pieces long enough to fold and short ones for the tables
// carry the register between them.
TEST_P(WidthOnPath, AgreesWithBitSerialWholeAndSplit) {
  const auto& [path, width] = GetParam();
  if (SkipUnlessOnThisCpu(path)) GTEST_SKIP();
  std::mt19937_64 random(static_cast<unsigned>(width) * 31u + static_cast<unsigned>(path));
  for (int round = 0; round < 16; ++round) {
    const CrcModel m = RandomModel(width, random);
    const CrcEngine engine(m);
    const auto buffer = RandomBytes(kMaxLength + 64, random);
    const std::size_t start = random() % 64;
    const std::size_t length = round < 4 ? kMaxLength - round : random() % (kMaxLength + 1);
    const auto bytes = std::span(buffer).subspan(start, length);
    const std::string want = Hex(m, bitserial::OfBytes(m, bytes));
    ASSERT_EQ(Hex(m, On(engine, path, bytes)), want) << "length " << length;

    CrcValue reg = engine.Start();
    std::string cuts;
    for (std::size_t done = 0; done < bytes.size();) {
      const std::size_t piece =
          std::min(bytes.size() - done, static_cast<std::size_t>(random() % 700));
      reg = engine.UpdateOn(path, reg, bytes.subspan(done, piece));
      done += piece;
      cuts += " " + std::to_string(done);
    }
    ASSERT_EQ(Hex(m, engine.Finish(reg)), want) << "length " << length << ", cut at" << cuts;
  }
}

std::string WidthCaseName(const ::testing::TestParamInfo<std::tuple<CrcPath, int>>& info) {
  return PathName(std::get<0>(info.param)) + "_width" + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(EveryPath, WidthOnPath,
                         ::testing::Combine(::testing::ValuesIn(kPaths), ::testing::Range(1, 65)),
                         WidthCaseName);

// Inputs longer than the lengths above, where the wide loop asks for
// memory well ahead of its folding and stops asking near the end: lengths
// about that distance (8 KiB) from the end of a round and far beyond it,
// from odd starts, by a reflected and an unreflected model of each kind.
class LongOnPath : public ::testing::TestWithParam<CrcPath> {};

TEST_P(LongOnPath, AgreesWithBitSerial) {
  const CrcPath path = GetParam();
  if (SkipUnlessOnThisCpu(path)) GTEST_SKIP();
  constexpr std::size_t kLengths[] = {8191, 8448, 8449, 8704, 8720, 8767, 70001};
  std::mt19937_64 random(19);
  const auto buffer = RandomBytes(70001 + 64, random);
  for (const char* name : {"CRC-32/ISO-HDLC", "CRC-16/XMODEM", "CRC-24/OPENPGP", "CRC-40/GSM",
                           "CRC-64/XZ", "CRC-5/EPC-C1G2"}) {
    const CrcModel& m = *FindCrcModel(name);
    const CrcEngine engine(m);
    for (const std::size_t length : kLengths) {
      const std::size_t start = length % 61;
      const auto bytes = std::span(buffer).subspan(start, length);
      EXPECT_EQ(Hex(m, On(engine, path, bytes)), Hex(m, bitserial::OfBytes(m, bytes)))
          << name << ", length " << length << " from " << start;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryPath, LongOnPath, ::testing::ValuesIn(kPaths),
                         [](const auto& info) { return PathName(info.param); });

// The engine takes the path VANTREL_CRC_PATH names when the CPU has it,
// else the fastest below it; the tables above width 64. ctest runs this
// once under each name.
TEST(CrcPathSelector, FollowsTheEnvironment) {
  const char* name = std::getenv("VANTREL_CRC_PATH");
  CrcPath want = CrcPath::kVpclmul;
  if (name) {
    for (CrcPath path : kPaths) {
      if (CrcPathName(path) == name) want = path;
    }
  }
  while (!CrcPathOnThisCpu(want)) want = static_cast<CrcPath>(static_cast<int>(want) - 1);
  EXPECT_EQ(PathName(DefaultCrcPath()), PathName(want));
  EXPECT_EQ(PathName(CrcEngine(*FindCrcModel("CRC-32/ISO-HDLC")).Path()), PathName(want));
  EXPECT_EQ(PathName(CrcEngine(*FindCrcModel("CRC-82/DARC")).Path()), "slicing");
}

// Any path may be named on any CPU: one it lacks runs on the tables
// instead of faulting.
TEST(CrcPathSelector, EveryPathGivesTheCrcOnAnyCpu) {
  const CrcModel& m = *FindCrcModel("CRC-32/ISCSI");
  const CrcEngine engine(m);
  std::mt19937_64 random(5);
  const auto bytes = RandomBytes(1000, random);
  for (CrcPath path : kPaths) {
    EXPECT_EQ(Hex(m, On(engine, path, bytes)), Hex(m, bitserial::OfBytes(m, bytes)))
        << PathName(path);
  }
}

}  // namespace
}  // namespace vantrel::testing
