// The protocols table: every protocol found by its name and its usual
// aliases; iso15693 and the Notes' iso15693-tag send the same CRC; the
// Notes panel's eight are there; and the iCLASS CRC's parameters agree with
// a known frame, computed bit by bit; the rules indexed by direction and
// length pick the same rule as the walk over the whole table.
#include <gtest/gtest.h>

#include <random>

#include "engine/crc/catalogue.h"
#include "engine/frames/frame_match.h"
#include "engine/frames/trace_protocols.h"
#include "support/bit_serial_crc.h"
#include "support/trace_writer.h"

namespace vantrel {
namespace {

struct AliasCase {
  const char* name;
  const char* protocol;  // nullptr: none
};

class ProtocolName : public ::testing::TestWithParam<AliasCase> {};

TEST_P(ProtocolName, FindsItsProtocol) {
  const TraceProtocol* found = FindTraceProtocol(GetParam().name);
  if (GetParam().protocol == nullptr) {
    EXPECT_EQ(found, nullptr);
  } else {
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name, GetParam().protocol);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Aliases, ProtocolName,
    ::testing::Values(AliasCase{"14a", "iso14443a"}, AliasCase{"ISO14443A", "iso14443a"},
                      AliasCase{"iso14443-a", "iso14443a"}, AliasCase{"14b", "iso14443b"},
                      AliasCase{"15", "iso15693"}, AliasCase{"iso15693", "iso15693"},
                      AliasCase{"iso15693-tag", "iso15693-tag"}, AliasCase{"FeliCa", "felica"},
                      AliasCase{"picopass", "iclass"}, AliasCase{"gen2", "epc-gen2"},
                      AliasCase{"hitag-s", "hitag"}, AliasCase{"hitag1", "hitag"},
                      AliasCase{"ht2", "hitag2"}, AliasCase{"lf-tag", "lf-tag"},
                      AliasCase{"14c", nullptr}, AliasCase{"", nullptr}));

TEST(TraceProtocols, Iso15693AndTheNotesIso15693TagSendTheSameCrc) {
  const TraceProtocol* standard = FindTraceProtocol("iso15693");
  const TraceProtocol* notes = FindTraceProtocol("iso15693-tag");
  ASSERT_NE(standard, nullptr);
  ASSERT_NE(notes, nullptr);
  EXPECT_TRUE(SameBehaviour(standard->model, notes->model, false));
  EXPECT_EQ(notes->model.name, "CRC-16/IBM-SDLC");
}

TEST(TraceProtocols, TheNotesPanelsEightFollowTheStandards) {
  std::size_t notes = 0;
  for (const TraceProtocol& protocol : TraceProtocols()) {
    if (protocol.notes == nullptr) continue;
    ++notes;
    EXPECT_EQ(protocol.name, protocol.notes->name);
    EXPECT_EQ(protocol.bits, protocol.notes->bitEntry);
  }
  EXPECT_EQ(notes, 8u);
  EXPECT_EQ(TraceProtocols().size(), 16u);
}

// Every CRC a rule names is in the catalogue, and every protocol has rules.
TEST(TraceProtocols, RulesNameKnownCrcs) {
  for (const TraceProtocol& protocol : TraceProtocols()) {
    EXPECT_FALSE(protocol.rules.empty()) << protocol.name;
    for (const TraceRule& rule : protocol.rules) {
      if (!rule.model.empty()) {
        EXPECT_NE(FindCrcModel(rule.model), nullptr) << rule.kind;
      }
    }
  }
}

// READ of block 1 is 0C 01 FA 22: the CRC over 01 is 22FA, sent low byte
// first; the check value over "123456789" is 5D04 with xorout 0.
TEST(TraceProtocols, IclassCrcParametersAgreeWithAKnownFrame) {
  const CrcModel& iclass = FindTraceProtocol("iclass")->model;
  EXPECT_EQ(iclass.width, 16);
  EXPECT_EQ(iclass.poly, 0x1021u);
  EXPECT_EQ(iclass.init, 0x4807u);
  EXPECT_TRUE(iclass.refin);
  EXPECT_TRUE(iclass.refout);
  EXPECT_EQ(iclass.xorout, 0u);
  EXPECT_EQ(bitserial::OfBytes(iclass, tracewriter::Hex("01")), 0x22FAu);
  const std::string digits = "123456789";
  const std::vector<std::uint8_t> check(digits.begin(), digits.end());
  EXPECT_EQ(bitserial::OfBytes(iclass, check), iclass.check);
  EXPECT_EQ(iclass.check, 0x5D04u);
}

// Frames of every length around the index's edge, both directions, every
// phase, with and without the kinds the rules wait for before them, short
// or not, and random leading bytes (the first bytes the rules test drawn
// from their own values half the time): the index gives the same rule as
// MatchRule for every protocol.
TEST(RuleIndex, PicksTheRuleTheWholeTableGives) {
  std::mt19937 random(1443);
  for (const TraceProtocol& protocol : TraceProtocols()) {
    const RuleIndex index(protocol);
    std::vector<std::string_view> kinds = {{}};
    std::vector<std::uint8_t> values;
    for (const TraceRule& rule : protocol.rules) {
      kinds.push_back(rule.kind);
      values.push_back(rule.first.value);
      values.push_back(rule.second.value);
    }
    std::vector<std::uint8_t> lead(4);
    for (int trial = 0; trial < 20000; ++trial) {
      for (std::size_t i = 0; i < lead.size(); ++i) {
        lead[i] = random() % 2 == 0 ? values[random() % values.size()]
                                    : static_cast<std::uint8_t>(random());
      }
      const std::size_t units = random() % 40;
      const RuleInput input{
          .direction = random() % 2 == 0 ? TraceDirection::Reader : TraceDirection::Tag,
          .units = units,
          .lead = std::span<const std::uint8_t>(lead).first(std::min<std::size_t>(units, 4)),
          .shortFrame = random() % 4 == 0,
          .phase = static_cast<Phase>(random() % 4),
          .before = kinds[random() % kinds.size()],
          .lengthLed = random() % 2 == 0};
      ASSERT_EQ(index.Match(input), MatchRule(protocol, input))
          << protocol.name << ", " << units << " units, trial " << trial;
    }
  }
}

}  // namespace
}  // namespace vantrel
