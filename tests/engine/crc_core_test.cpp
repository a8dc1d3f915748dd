// The table-driven CRC core: the catalogue's check values and residues,
// and agreement with the plain bit-serial form for random models of every
// width, over bytes and over bits.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/crc/catalogue.h"
#include "engine/crc/crc_engine.h"
#include "engine/crc/crc_sent.h"
#include "support/bit_serial_crc.h"
#include "support/random_crc.h"

namespace vantrel::testing {
namespace {

std::string Hex(const CrcModel& m, CrcValue v) { return FormatHex(v, HexDigits(m.width)); }

std::string ModelName(const ::testing::TestParamInfo<CrcModel>& info) {
  std::string name(info.param.name);
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

class CatalogueModel : public ::testing::TestWithParam<CrcModel> {};

TEST_P(CatalogueModel, GivesItsCheckValue) {
  const CrcModel& m = GetParam();
  const std::string check = "123456789";
  const CrcEngine engine(m);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(check.data());
  EXPECT_EQ(Hex(m, engine.Bytes({bytes, check.size()})), Hex(m, m.check));
}

// A frame followed by its CRC as sent leaves the residue in the register
// (read as refout reads it, before xorout), fed as bytes or as bits.
TEST_P(CatalogueModel, LeavesItsResidueAfterFrameAndCrc) {
  const CrcModel& m = GetParam();
  const CrcEngine engine(m);
  const std::vector<std::uint8_t> frame{'1', '2', '3', '4', '5', '6', '7', '8', '9'};
  const CrcValue crc = engine.Bytes(frame);
  const CrcValue byBits = engine.UpdateBits(engine.Update(engine.Start(), frame), SentBits(m, crc));
  EXPECT_EQ(Hex(m, engine.Finish(byBits) ^ m.xorout), Hex(m, m.residue));
  if (const auto sent = SentBytes(m, crc); sent && m.refin == m.refout) {
    const CrcValue byBytes = engine.Update(engine.Update(engine.Start(), frame), *sent);
    EXPECT_EQ(Hex(m, engine.Finish(byBytes) ^ m.xorout), Hex(m, m.residue));
  }
}

INSTANTIATE_TEST_SUITE_P(EveryModel, CatalogueModel,
                         ::testing::ValuesIn(CrcCatalogue().begin(), CrcCatalogue().end()),
                         ModelName);

class EveryWidth : public ::testing::TestWithParam<int> {};

// Lengths around the eight-byte steps, split at random points so that
// Update carries the register across calls.
TEST_P(EveryWidth, BytesAgreeWithTheBitSerialForm) {
  std::mt19937_64 random(static_cast<unsigned>(GetParam()));
  for (int round = 0; round < 40; ++round) {
    const CrcModel m = RandomModel(GetParam(), random);
    const CrcEngine engine(m);
    const auto bytes = RandomBytes(random() % 70, random);
    const CrcValue want = bitserial::OfBytes(m, bytes);
    ASSERT_EQ(Hex(m, engine.Bytes(bytes)), Hex(m, want)) << "length " << bytes.size();
    const std::size_t cut = bytes.empty() ? 0 : random() % bytes.size();
    const std::span<const std::uint8_t> all(bytes);
    const CrcValue split =
        engine.Update(engine.Update(engine.Start(), all.first(cut)), all.subspan(cut));
    ASSERT_EQ(Hex(m, engine.Finish(split)), Hex(m, want));
  }
}

// Every length up to 48 bytes, reflected and not, on the table path: the
// odd head before the whole steps of 16 or 8, with the register (up to 64
// bits) in its bytes or not, and carried in from a first call.
TEST_P(EveryWidth, EveryShortLengthAgreesWithTheBitSerialForm) {
  std::mt19937_64 random(4000u + static_cast<unsigned>(GetParam()));
  for (const bool refin : {false, true}) {
    CrcModel m = RandomModel(GetParam(), random);
    m.refin = m.refout = refin;
    const CrcEngine engine(m);
    const auto bytes = RandomBytes(48 + 5, random);
    for (std::size_t length = 0; length <= 48; ++length) {
      const std::span<const std::uint8_t> frame(bytes.data() + 5, length);
      const CrcValue want = bitserial::OfBytes(m, frame);
      const CrcValue whole = engine.UpdateOn(CrcPath::kSlicing, engine.Start(), frame);
      ASSERT_EQ(Hex(m, engine.Finish(whole)), Hex(m, want)) << "length " << length;
      const std::size_t cut = length / 3;
      const CrcValue split = engine.UpdateOn(
          CrcPath::kSlicing, engine.UpdateOn(CrcPath::kSlicing, engine.Start(), frame.first(cut)),
          frame.subspan(cut));
      ASSERT_EQ(Hex(m, engine.Finish(split)), Hex(m, want)) << "length " << length;
    }
  }
}

// Bit strings of any length, mixed with bytes: refin orders a byte's bits
// but plays no part for bits.
TEST_P(EveryWidth, BitsAgreeWithTheBitSerialForm) {
  std::mt19937_64 random(1000u + static_cast<unsigned>(GetParam()));
  for (int round = 0; round < 40; ++round) {
    const CrcModel m = RandomModel(GetParam(), random);
    const CrcEngine engine(m);
    // Now and then longer than the 4096 bits UpdateBits packs at a time.
    std::vector<std::uint8_t> bits(random() % (round % 10 == 0 ? 9000 : 300));
    for (auto& b : bits) b = random() & 1;
    ASSERT_EQ(Hex(m, engine.Bits(bits)), Hex(m, bitserial::OfBits(m, bits)))
        << "length " << bits.size();
    const auto bytes = RandomBytes(random() % 20, random);
    const CrcValue mixed = engine.UpdateBits(engine.Update(engine.Start(), bytes), bits);
    const CrcValue want = bitserial::FeedBits(
        m, bitserial::FeedBits(m, m.init, bitserial::BitsOfBytes(m, bytes)), bits);
    ASSERT_EQ(Hex(m, engine.Finish(mixed)), Hex(m, bitserial::Finish(m, want)));
  }
}

// Load and Register convert between the catalogue's view and the internal
// form both ways.
TEST_P(EveryWidth, LoadAndRegisterConvertBothWays) {
  std::mt19937_64 random(2000u + static_cast<unsigned>(GetParam()));
  for (int round = 0; round < 20; ++round) {
    const CrcModel m = RandomModel(GetParam(), random);
    const CrcEngine engine(m);
    const CrcValue reg = RandomModel(GetParam(), random).init;
    ASSERT_EQ(Hex(m, engine.Register(engine.Load(reg))), Hex(m, reg));
    ASSERT_EQ(Hex(m, engine.Register(engine.Start())), Hex(m, m.init));
  }
}

TEST(CrcEngineWidth, OutsideOneToEightyTwoIsRefused) {
  for (int width : {0, -1, kMaxCrcWidth + 1, 128}) {
    CrcModel m;
    m.width = width;
    m.poly = 1;
    EXPECT_THROW(CrcEngine{m}, std::invalid_argument) << "width " << width;
  }
}

// Reflect against the bit-by-bit reversal; bits above the width play no
// part.
TEST_P(EveryWidth, ReflectReversesTheLowBits) {
  std::mt19937_64 random(3000u + static_cast<unsigned>(GetParam()));
  const int width = GetParam();
  for (int round = 0; round < 20; ++round) {
    const CrcValue value = (CrcValue{random()} << 64) | random();
    CrcValue want = 0;
    for (int i = 0; i < width; ++i) want |= ((value >> i) & 1) << (width - 1 - i);
    ASSERT_EQ(FormatHex(Reflect(value, width), 32), FormatHex(want, 32));
  }
}

INSTANTIATE_TEST_SUITE_P(OneToEightyTwo, EveryWidth, ::testing::Range(1, kMaxCrcWidth + 1));

}  // namespace
}  // namespace vantrel::testing
