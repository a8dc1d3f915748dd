// The Notes panel's protocols by name: each gives the setting of its note.
#include <gtest/gtest.h>

#include <string>

#include "engine/frames/protocols.h"

namespace vantrel {
namespace {

using enum WindowVariant;
using enum WindowStart;

// A setting lists its variant, its start value and whether the result is complemented, in that
// order.
struct ProtocolRow {
  const char* name;
  WindowSetting setting;
  bool bitEntry;
  const char* model;  // the catalogue model the setting equals, or ""
};

class NotesProtocol : public ::testing::TestWithParam<ProtocolRow> {};

TEST_P(NotesProtocol, GivesTheSettingOfItsNote) {
  const ProtocolRow& row = GetParam();
  const Protocol* protocol = FindProtocol(row.name);
  // The lines below read through the pointer, so an unknown name has to end the test here.
  ASSERT_NE(protocol, nullptr);
  EXPECT_EQ(protocol->setting.variant, row.setting.variant);
  EXPECT_EQ(protocol->setting.start, row.setting.start);
  EXPECT_EQ(protocol->setting.complement, row.setting.complement);
  EXPECT_EQ(protocol->bitEntry, row.bitEntry);
  // The model follows from the setting alone: pellion-host and hf-tag share both and differ only
  // in entry mode.
  EXPECT_EQ(WindowSettingModel(protocol->setting).name, row.model);
}

// "ISO15693-Tag" is spelled in mixed case on purpose: the protocol's own name is in lower case, so
// the lookup must ignore case.
INSTANTIATE_TEST_SUITE_P(
    Notes, NotesProtocol,
    ::testing::Values(
        ProtocolRow{"lf-tag", {ReverseCcitt, Zero, false}, false, "CRC-16/KERMIT"},
        ProtocolRow{"lf-tag-oskavel", {ReverseCcitt, Preset3791, false}, false, "CRC-16/TMS37157"},
        ProtocolRow{"lf-host-harlink", {ReverseCcitt, Zero, false}, false, "CRC-16/KERMIT"},
        ProtocolRow{"korvex-host", {ReverseCrc16, Ones, false}, false, "CRC-16/MODBUS"},
        ProtocolRow{"pellion-host", {ForwardCcitt, Ones, true}, false, "CRC-16/GENIBUS"},
        ProtocolRow{"hf-tag", {ForwardCcitt, Ones, true}, true, "CRC-16/GENIBUS"},
        ProtocolRow{"brevane-host", {ReverseCcitt, Ones, false}, false, "CRC-16/MCRF4XX"},
        ProtocolRow{"ISO15693-Tag", {ReverseCcitt, Ones, true}, false, "CRC-16/IBM-SDLC"}),
    [](const auto& info) {
      // GoogleTest takes only letters, digits and underscores in a parameter name, so the hyphens
      // are dropped: "lf-tag" becomes "lftag".
      std::string name;
      for (char c : std::string(info.param.name)) {
        if (c != '-') name += c;
      }
      return name;
    });

// Joining the names into one text checks their number, order and spelling in a single comparison.
TEST(Protocols, AllEightInNotesOrder) {
  std::string names;
  for (const Protocol& protocol : Protocols()) names += std::string(protocol.name) + " ";
  EXPECT_EQ(names,
            "lf-tag lf-tag-oskavel lf-host-harlink korvex-host pellion-host hf-tag brevane-host "
            "iso15693-tag ");
  // The start of a name is not enough to find a protocol.
  EXPECT_EQ(FindProtocol("iso15693"), nullptr);
}

struct ReverseRow {
  WindowSetting setting;
  bool bitEntry;
  const char* protocol;  // "" for none
};

class ProtocolOfSetting : public ::testing::TestWithParam<ReverseRow> {};

// The first note that names a setting in an entry mode.
TEST_P(ProtocolOfSetting, FirstNoteNamingIt) {
  const ReverseRow& row = GetParam();
  // A null result means that no note has this setting in this entry mode; it is compared as "".
  const Protocol* protocol = ProtocolFor(row.setting, row.bitEntry);
  EXPECT_EQ(protocol != nullptr ? protocol->name : "", row.protocol);
}

// lf-tag and lf-host-harlink share the first setting, and the earlier one wins. The complemented
// ReverseCcitt setting belongs to iso15693-tag, which is a byte entry protocol, so in bit entry it
// finds nothing.
INSTANTIATE_TEST_SUITE_P(Settings, ProtocolOfSetting,
                         ::testing::Values(ReverseRow{{ReverseCcitt, Zero, false}, false, "lf-tag"},
                                           ReverseRow{
                                               {ForwardCcitt, Ones, true}, false, "pellion-host"},
                                           ReverseRow{{ForwardCcitt, Ones, true}, true, "hf-tag"},
                                           ReverseRow{{ReverseCcitt, Ones, true}, true, ""},
                                           ReverseRow{{ForwardCrc16, Zero, false}, false, ""}));

}  // namespace
}  // namespace vantrel
