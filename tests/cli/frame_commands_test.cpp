// append, check, identify and protocols run in-process: every setting and
// model round trip, the window's digits, the Notes protocols, byte-swapped
// CRCs, identification with and without ambiguity, errors and JSON keys.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli.h"
#include "engine/crc/catalogue.h"
#include "engine/frames/protocols.h"
#include "json_lines.h"
#include "support/catalogue_counts.h"

namespace vantrel::cli {
namespace {

using testing::JsonLines;
using testing::Lines;

// The status starts at -1, a value that no test here expects, so an Outcome that was never filled
// in cannot pass for a finished run.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Calls the command line's entry function directly, with string streams in place of the standard
// ones. Each call makes new streams, so runs cannot see each other's text. The arguments leave out
// the program name. With the default empty input, a command that reads standard input meets its
// end at once instead of waiting.
Outcome Tool(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  Outcome outcome;
  outcome.status = cli::Run(args, in, out, err, false);
  outcome.out = out.str();
  outcome.err = err.str();
  return outcome;
}

// Takes the first list by value, so a braced list or a temporary can be extended and returned
// without touching the caller's copy. Nested calls build a command line from left to right, and
// the subcommand has to be innermost to come first.
std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Random entries: hex digits of 0 to 24 bytes, or 1 to 70 bits.
std::vector<std::string> RandomEntries(bool bits, unsigned seed) {
  // The standard fixes the sequence of mt19937 for a given seed, so a failing entry comes back on
  // the next run and on other platforms.
  std::mt19937 random(seed);
  std::vector<std::string> entries;
  for (int i = 0; i < 6; ++i) {
    std::string entry;
    // Hex lengths are doubled to stay even, because a frame command refuses an odd number of
    // digits. A draw of 0 gives an empty entry, whose frame is the CRC alone; in bit mode the
    // added 1 rules that out.
    const std::size_t length = bits ? 1 + random() % 70 : 2 * (random() % 25);
    const std::string_view alphabet = bits ? "01" : "0123456789ABCDEFabcdef";
    for (std::size_t c = 0; c < length; ++c) entry += alphabet[random() % alphabet.size()];
    entries.push_back(entry);
  }
  return entries;
}

// Every setting option set: the window's settings, then --model NAME for
// each catalogue model whose CRC the frame can carry.
std::vector<std::vector<std::string>> EverySetting(bool bits) {
  std::vector<std::vector<std::string>> settings;
  for (const char* variant : {"reverse-crc16", "reverse-ccitt", "forward-ccitt", "forward-crc16"}) {
    // The reverse variants have no bit frame and append refuses them with status 2, so keeping
    // them here would fail the round trip at its first assertion.
    if (bits && std::string(variant).starts_with("reverse")) continue;
    for (const char* start : {"0000", "FFFF", "3791"}) {
      // The second element of each setting is the name of the variant or model; the round trip
      // prints setting[1] when it fails, so the name must stay in that place.
      settings.push_back({"--variant", variant, "--start", start});
      settings.push_back({"--variant", variant, "--start", start, "--complement"});
    }
  }
  for (const CrcModel& model : CrcCatalogue()) {
    // In byte mode only widths of whole bytes are taken, such as 8, 16 or 32 bits. Narrower CRCs
    // are padded there, which the NarrowModel test covers; in bit mode each width fits as it is.
    if (bits || model.width % 8 == 0) settings.push_back({"--model", std::string(model.name)});
  }
  return settings;
}

struct ModeRow {
  const char* name;
  bool bits;
  std::size_t settings;  // the window settings tried, before the catalogue models
};

class EverySettingRoundTrip : public ::testing::TestWithParam<ModeRow> {};

// Finishes random entries with append and hands the frames to check under the same setting. This
// proves that the two commands agree, not that the CRC is the right one; the tests with fixed
// digits below do that.
TEST_P(EverySettingRoundTrip, AppendThenCheckIsRight) {
  const ModeRow& row = GetParam();
  const std::vector<std::string> mode =
      row.bits ? std::vector<std::string>{"--bits"} : std::vector<std::string>{};
  const auto settings = EverySetting(row.bits);
  // Guards the loop itself: a variant, start value or model dropped from EverySetting would
  // otherwise just make the test shorter while it still passed.
  EXPECT_EQ(settings.size(), row.settings + ::vantrel::testing::CatalogueModelsFor(row.bits));
  unsigned seed = 1;
  for (const auto& setting : settings) {
    // The seed goes up with each setting, so settings get different entries, yet the same ones on
    // each run.
    const std::vector<std::string> entries = RandomEntries(row.bits, seed++);
    const Outcome append = Tool(Joined(Joined(Joined({"append"}, setting), mode), entries));
    // An assertion rather than an expectation, since without frames the check below would have
    // nothing meaningful to read.
    ASSERT_EQ(append.status, 0) << setting[1] << append.err;
    const std::vector<std::string> frames = Lines(append.out);
    // One frame must come back for each entry. An empty entry given as an argument counts as well;
    // it is not skipped as a blank input line is.
    ASSERT_EQ(frames.size(), entries.size());
    const Outcome check = Tool(Joined(Joined(Joined({"check"}, setting), mode), frames));
    EXPECT_EQ(check.status, 0) << setting[1] << check.out << check.err;
    // The status speaks for the frames together; this loop names the line that was not right.
    for (const std::string& line : Lines(check.out))
      EXPECT_TRUE(line.starts_with("right  ")) << line;
  }
}

// Bytes try 4 variants, 3 start values and the complement on or off, 4 * 3 * 2 = 24 settings. Bits
// have just the two forward variants, 2 * 3 * 2 = 12.
INSTANTIATE_TEST_SUITE_P(Modes, EverySettingRoundTrip,
                         ::testing::Values(ModeRow{"Bytes", false, 24}, ModeRow{"Bits", true, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

// The plain form's result text of one variant.
std::string WindowDigits(const std::string& entry, const std::string& start, bool complement,
                         std::size_t variant) {
  std::vector<std::string> args{"--json", "--start", start, entry};
  if (complement) args.push_back("--complement");
  // The index follows the order of the "results" array, so the caller's list of variant names must
  // keep the same order. The text is copied into the returned string before the parsed JSON goes
  // away.
  return JsonLines(Tool(args).out).at(0)["results"][variant]["text"];
}

// Takes the plain form of the tool as the reference: a frame must be the entry as typed, "a0Ff3C"
// with its mixed case included, followed by the digits the plain form prints for the same
// settings.
TEST(Append, WindowSettingsAppendTheDigitsTheWindowShows) {
  // Listed in the order of the plain form's results, because the position in this array is also
  // the index handed to WindowDigits.
  const char* variants[] = {"reverse-crc16", "reverse-ccitt", "forward-ccitt", "forward-crc16"};
  // The empty entry makes a frame of nothing but the check digits.
  for (const std::string entry : {"", "00", "313233343536373839", "a0Ff3C"}) {
    for (const char* start : {"0000", "FFFF", "3791"}) {
      for (bool complement : {false, true}) {
        for (std::size_t v = 0; v < 4; ++v) {
          std::vector<std::string> args{"append",  "--variant", variants[v],
                                        "--start", start,       entry};
          if (complement) args.push_back("--complement");
          EXPECT_EQ(Tool(args).out, entry + WindowDigits(entry, start, complement, v) + "\n");
        }
      }
    }
  }
}

struct ProtocolRow {
  const char* protocol;
  // When the setting is for bit entry, "--bits" must come last, because the test looks at the last
  // element to choose its entries.
  std::vector<std::string> setting;  // the same setting by variant
};

class ProtocolSetting : public ::testing::TestWithParam<ProtocolRow> {};

// Runs append by protocol name and again by the options spelled out, and wants the same frames.
TEST_P(ProtocolSetting, AppendsAsItsNotesSetting) {
  const ProtocolRow& row = GetParam();
  // Hex digits such as 2 or 6 would be refused in bit entry, so the hf-tag row gets strings of 0
  // and 1, with lengths that are not whole bytes.
  const std::vector<std::string> entries = row.setting.back() == "--bits"
                                               ? std::vector<std::string>{"1", "0110100111", "101"}
                                               : std::vector<std::string>{"260100", "", "0201FF"};
  // No --bits is passed here, even for hf-tag: the protocol's name has to bring the entry mode
  // with it.
  const Outcome byName = Tool(Joined({"append", "--protocol", row.protocol}, entries));
  const Outcome bySetting = Tool(Joined(Joined({"append"}, row.setting), entries));
  // Without this line two refused runs, both with empty output, would compare as equal.
  EXPECT_EQ(byName.status, 0) << byName.err;
  EXPECT_EQ(byName.out, bySetting.out);
  const nlohmann::json json =
      JsonLines(Tool(Joined({"append", "--json", "--protocol", row.protocol}, entries)).out).at(0);
  EXPECT_EQ(json["setting"]["protocol"], row.protocol);
}

// The lf-host-harlink row leaves out --start, so it also ties that protocol to the start value
// --variant uses by default. The rows for pellion-host and hf-tag differ only in --bits.
INSTANTIATE_TEST_SUITE_P(
    Notes, ProtocolSetting,
    ::testing::Values(
        ProtocolRow{"lf-tag", {"--variant", "reverse-ccitt", "--start", "0000"}},
        ProtocolRow{"lf-tag-oskavel", {"--variant", "reverse-ccitt", "--start", "3791"}},
        ProtocolRow{"lf-host-harlink", {"--variant", "reverse-ccitt"}},
        ProtocolRow{"korvex-host", {"--variant", "reverse-crc16", "--start", "FFFF"}},
        ProtocolRow{"pellion-host",
                    {"--variant", "forward-ccitt", "--start", "FFFF", "--complement"}},
        ProtocolRow{"hf-tag",
                    {"--variant", "forward-ccitt", "--start", "FFFF", "--complement", "--bits"}},
        ProtocolRow{"brevane-host", {"--variant", "reverse-ccitt", "--start", "FFFF"}},
        ProtocolRow{"iso15693-tag",
                    {"--variant", "reverse-ccitt", "--start", "FFFF", "--complement"}}),
    [](const auto& info) {
      // GoogleTest names may not contain hyphens, so lf-tag-oskavel becomes lf_tag_oskavel.
      std::string name;
      for (char c : std::string(info.param.protocol)) name += c == '-' ? '_' : c;
      return name;
    });

TEST(Protocols, ListTheNotesEightThenTheStandards) {
  const Outcome human = Tool({"protocols"});
  EXPECT_EQ(human.status, 0);
  // Eight protocols from the Notes come first and eight standards follow, so index 7 is the last
  // of the former and index 8 the first of the latter. The test stops here if the count is wrong.
  ASSERT_EQ(Lines(human.out).size(), 16u);
  EXPECT_EQ(Lines(human.out).at(7),
            "iso15693-tag     bytes  Reverse CCITT   FFFFh  1's Compliment  CRC-16/IBM-SDLC");
  EXPECT_EQ(Lines(human.out).at(8),
            "iso14443a        bytes  ISO 14443-A: CRC-16/ISO-IEC-14443-3-A, BCC, odd parity; also "
            "14a, iso14443-a, iso-14443-a, 14443a, mifare");
  const auto json = JsonLines(Tool({"protocols", "--json"}).out);
  // The indexing below is not checked for range, so a listing of another length has to end the
  // test here.
  ASSERT_EQ(json.size(), 16u);
  std::size_t i = 0;
  for (const Protocol& protocol : Protocols()) EXPECT_EQ(json[i++]["protocol"], protocol.name);
  // Compares the whole object, so an extra or missing key fails, while the order of the keys does
  // not matter. Index 5 is the sixth protocol, in the same order as the ProtocolRow table.
  EXPECT_EQ(json[5], nlohmann::json::parse(R"({"variant": "forward-ccitt", "start": "FFFFh",
      "complement": true, "mode": "bit", "model": "CRC-16/GENIBUS", "protocol": "hf-tag"})"));
  EXPECT_EQ(json[13]["protocol"], "epc-gen2");
  // A standard can use more than one CRC, so it lists them under "crcs" where a Notes protocol has
  // a single "model".
  EXPECT_EQ(json[13]["crcs"], nlohmann::json::parse(R"(["CRC-5/EPC-C1G2", "CRC-16/GENIBUS"])"));
  EXPECT_EQ(json[13]["mode"], "bit");
}

// The worked example of the help, man page and README.
TEST(WorkedExample, Iso15693FrameFinishedCheckedAndIdentified) {
  EXPECT_EQ(Tool({"append", "--protocol", "iso15693-tag", "26 01 00"}).out, "260100F60A\n");
  EXPECT_EQ(Tool({"check", "--protocol", "iso15693-tag", "260100F60A"}).out,
            "right  260100 F60A\n");
  // Two frames with different data narrow the choice: 65 536 * 65 536 is 4 294 967 296, printed as
  // about 4.3 billion. The same parameters fit twice, as a window setting and as a catalogue
  // model, yet the verdict counts them as one setting.
  const Outcome identify = Tool({"identify", "260100F60A", "022B26A3"});
  EXPECT_EQ(identify.status, 0);
  EXPECT_EQ(identify.out,
            "Frames: 2\n"
            "  fits     Reverse CCITT   FFFFh  1's Compliment  CRC-16/IBM-SDLC   iso15693-tag  "
            "--width 16 --poly 1021 --init FFFF --refin --refout --xorout FFFF\n"
            "  fits     CRC-16/IBM-SDLC  --width 16 --poly 1021 --init FFFF --refin --refout "
            "--xorout FFFF\n"
            "Identified: one setting fits every frame.\n"
            "Chance: 1 in 65 536 for one frame; these 2 frames: about 1 in 4.3 billion; 112 "
            "parameter sets tried: chance alone gives a fit about 1 in 2700.\n");
}

// Also serves the identify command; the status is 0 when the frames are right or something fits,
// and 1 otherwise.
struct CheckRow {
  const char* name;
  std::vector<std::string> args;
  int status;
  std::string out;
};

class VerdictLines : public ::testing::TestWithParam<CheckRow> {};

// The output is compared whole, so column widths and wording are fixed. Standard error is only
// shown when the status differs: the NoFrameToIdentify row provokes a message that is not
// compared.
TEST_P(VerdictLines, SayRightOrWrongAndWhatFits) {
  const CheckRow& row = GetParam();
  const Outcome outcome = Tool(row.args);
  EXPECT_EQ(outcome.status, row.status) << outcome.err;
  EXPECT_EQ(outcome.out, row.out);
}

// Swapped CRC bytes are judged by whether a setting was named. With one, 2601000AF6 is wrong and
// gives status 1, with a hint about the order; without one, the swapped fit is an answer and gives
// status 0. The odds with --settings-only come from 24 sets against 65 536 values, about 1 in
// 2730, printed as 2700. In BitEntry the literal is split where the 4 data bits end and the 16 CRC
// bits begin.
INSTANTIATE_TEST_SUITE_P(
    Frames, VerdictLines,
    ::testing::Values(
        CheckRow{"RightAndWrong",
                 {"check", "--protocol", "iso15693-tag", "260100F60A", "260100F60B"},
                 1,
                 "right  260100 F60A\nwrong  260100 F60B  expected F60A\n"},
        CheckRow{"SwappedWithASetting",
                 {"check", "--protocol", "iso15693-tag", "2601000AF6"},
                 1,
                 "wrong  260100 0AF6  expected F60A (the CRC's bytes are the other way round)\n"},
        CheckRow{"FlippedBitInTheData",
                 {"check", "--model", "CRC-A", "0000A01E", "0001A01E"},
                 1,
                 "right  0000 A01E\nwrong  0001 A01E  expected 290F\n"},
        CheckRow{"BitEntry",
                 {"check", "--protocol", "hf-tag",
                  "1011"
                  "0100000010001011"},
                 0,
                 "right  1011 0100000010001011\n"},
        CheckRow{"EverySettingSwapped",
                 {"check", "--settings-only", "2601000AF6"},
                 0,
                 "Frame: 2601000AF6\n"
                 "  swapped  Reverse CCITT   FFFFh  1's Compliment  CRC-16/IBM-SDLC   "
                 "iso15693-tag  (16-bit CRC 0AF6)\n"
                 "  Chance: 1 in 65 536 for one frame; 24 parameter sets tried: chance alone gives "
                 "a fit about 1 in 2700.\n"},
        CheckRow{"NothingFits",
                 {"check", "--settings-only", "260100F60B"},
                 1,
                 "Frame: 260100F60B\n  nothing fits\n"},
        CheckRow{"Identified",
                 {"identify", "0000A01E"},
                 0,
                 "Frames: 1\n  fits     CRC-16/ISO-IEC-14443-3-A  "
                 "--width 16 --poly 1021 --init C6C6 --refin --refout --xorout 0000\n"
                 "Identified: one setting fits every frame.\n"
                 "Chance: 1 in 65 536 for one frame; 112 parameter sets tried: chance alone gives "
                 "a fit about 1 in 11 (likely chance: more frames would tell).\n"},
        CheckRow{"IdentifiedSwapped",
                 {"identify", "--settings-only", "2601000AF6"},
                 0,
                 "Frames: 1\n"
                 "  swapped  Reverse CCITT   FFFFh  1's Compliment  CRC-16/IBM-SDLC   "
                 "iso15693-tag  --width 16 --poly 1021 --init FFFF --refin --refout --xorout FFFF\n"
                 "Identified, with the CRC's bytes the other way round.\n"
                 "Chance: 1 in 65 536 for one frame; 24 parameter sets tried: chance alone gives a "
                 "fit about 1 in 2700.\n"},
        CheckRow{"NothingFitsEveryFrame",
                 {"identify", "--settings-only", "260100F60A", "0000A01E"},
                 1,
                 "Frames: 2\n  nothing fits\nNothing fits every frame.\n"},
        CheckRow{"NoFrameToIdentify",
                 {"identify", "--", "0G"},
                 1,
                 "Frames: 0\nNo frame to identify.\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ErrorRow {
  const char* name;
  std::vector<std::string> args;
  int status;
  // Later lines are not compared, so a row stays valid when more text follows the message.
  std::string err;  // the first line of standard error
  std::string out;
};

// A CRC of any width travels right-aligned in whole bytes, as search takes
// it, for append and check alike: CRC-5/EPC-C1G2 of the byte 01 is 1C.
TEST(NarrowModel, TravelsRightAlignedInByteEntry) {
  // 1C is 0001 1100: the five CRC bits 11100 with three zero bits in front to fill the byte.
  const Outcome appended = Tool({"append", "--model", "CRC-5/EPC-C1G2", "01"});
  EXPECT_EQ(appended.status, 0) << appended.err;
  EXPECT_EQ(appended.out, "011C\n");
  // 3C has the same five low bits as 1C but a set bit in the padding. It must be wrong, so the
  // check compares the whole byte and not just the width of the CRC.
  const Outcome checked = Tool({"check", "--model", "CRC-5/EPC-C1G2", "011C", "013C"});
  EXPECT_EQ(checked.status, 1);
  EXPECT_EQ(checked.out, "right  01 1C\nwrong  01 3C  expected 1C\n");
}

// Algorithms and the byte order of the check, for append and check.
struct SentRow {
  const char* name;
  std::vector<std::string> args;
  int status;
  std::string out;
};

class SentOrders : public ::testing::TestWithParam<SentRow> {};

// One body serves both commands, so a row for append expects finished frames and a row for check
// expects verdict lines.
TEST_P(SentOrders, AppendAndCheckInTheOrderGiven) {
  const SentRow& row = GetParam();
  const Outcome outcome = Tool(row.args);
  EXPECT_EQ(outcome.status, row.status) << outcome.err;
  EXPECT_EQ(outcome.out, row.out);
}

// BCC is the XOR of the bytes: A5, 4D, CA, 18 and 25 give 1F, and "xor-8" names the same
// algorithm. ADLER-32 goes out most significant byte first unless --sent turns it round. CRC-A
// goes the other way by default, so with msb-first the frame 300002A8, in the usual order, is the
// wrong one and 3000A802 the right one. The value of --sent may be in capitals.
INSTANTIATE_TEST_SUITE_P(
    Rows, SentOrders,
    ::testing::Values(
        SentRow{"BccAppended", {"append", "--model", "BCC", "A54DCA1825"}, 0, "A54DCA18251F\n"},
        SentRow{"BccChecked",
                {"check", "--model", "xor-8", "A54DCA18251F", "A54DCA182510"},
                1,
                "right  A54DCA1825 1F\nwrong  A54DCA1825 10  expected 1F\n"},
        SentRow{"AdlerMsbFirst",
                {"append", "--model", "ADLER-32", "313233343536373839"},
                0,
                "313233343536373839091E01DE\n"},
        SentRow{"AdlerLsbFirst",
                {"append", "--model", "ADLER-32", "--sent", "LSB-FIRST", "313233343536373839"},
                0,
                "313233343536373839DE011E09\n"},
        SentRow{"CrcInTheOtherOrder",
                {"append", "--model", "CRC-16/ARC", "--sent", "msb-first", "313233343536373839"},
                0,
                "313233343536373839BB3D\n"},
        // A search's "Check with: ... --sent msb-first" line, run.
        SentRow{"SwappedCrcChecked",
                {"check", "--model", "CRC-A", "--sent", "msb-first", "300002A8", "3000A802"},
                1,
                "wrong  3000 02A8  expected A802 (the CRC's bytes are the other way round)\n"
                "right  3000 A802\n"}),
    [](const auto& info) { return std::string(info.param.name); });

class CommandErrors : public ::testing::TestWithParam<ErrorRow> {};

// Compares the first line of standard error and the whole of standard output. If nothing was
// written to standard error, at(0) throws and GoogleTest reports the test as failed.
TEST_P(CommandErrors, ClearMessageAndStatus) {
  const ErrorRow& row = GetParam();
  const Outcome outcome = Tool(row.args);
  EXPECT_EQ(outcome.status, row.status);
  EXPECT_EQ(Lines(outcome.err).at(0), row.err);
  EXPECT_EQ(outcome.out, row.out);
}

// Status 1 is for a refused entry, and the others go on: after "123" the entry 01 still gives
// 018911. Status 2 is for a command line that cannot be carried out, and those rows expect no
// output at all. Names are not completed: "iso14443" is unknown although iso14443a is listed, and
// "reverse" does not pick one of the reverse variants.
INSTANTIATE_TEST_SUITE_P(
    Refusals, CommandErrors,
    ::testing::Values(
        ErrorRow{"OddDigitsTheRestGoOn",
                 {"append", "--protocol", "lf-tag", "123", "01"},
                 1,
                 "vantrel-crc: entry \"123\": odd number of hexadecimal digits (3): a frame holds "
                 "whole bytes",
                 "018911\n"},
        ErrorRow{"NotHex",
                 {"check", "--protocol", "lf-tag", "12G4"},
                 1,
                 "vantrel-crc: entry \"12G4\": character 'G' at position 3 is not a hexadecimal "
                 "digit",
                 ""},
        ErrorRow{"NotABit",
                 {"append", "--protocol", "hf-tag", "0120"},
                 1,
                 "vantrel-crc: entry \"0120\": character '2' at position 3 is not a bit (0 or 1)",
                 ""},
        ErrorRow{"ShorterThanTheCrc",
                 {"check", "--model", "CRC-32", "0102"},
                 1,
                 "vantrel-crc: entry \"0102\": frame of 2 bytes is shorter than its 4-byte CRC",
                 ""},
        ErrorRow{"ReverseVariantInBitEntry",
                 {"append", "--variant", "reverse-crc16", "--bits", "101"},
                 2,
                 "vantrel-crc: the Reverse CRC-16 result has no bit frame: in bit entry the "
                 "window feeds each typed bit to the reverse variants as a whole byte",
                 ""},
        ErrorRow{"ByteProtocolWithBits",
                 {"check", "--protocol", "pellion-host", "--bits", "1"},
                 2,
                 "vantrel-crc: protocol pellion-host is for byte entry; --bits does not apply",
                 ""},
        ErrorRow{"AlgorithmInBitEntry",
                 {"append", "--model", "BCC", "--bits", "0101"},
                 2,
                 "vantrel-crc: XOR-8 adds bytes: only a byte frame carries it, not --bits",
                 ""},
        ErrorRow{"BadSentOrder",
                 {"check", "--model", "CRC-A", "--sent", "big", "0102"},
                 2,
                 "vantrel-crc: --sent takes lsb-first or msb-first, not \"big\"",
                 ""},
        ErrorRow{"SentWithoutASetting",
                 {"check", "--sent", "msb-first", "0102"},
                 2,
                 "vantrel-crc: --sent needs a setting: --variant, --protocol or --model",
                 ""},
        ErrorRow{"AppendWithoutSetting",
                 {"append", "00"},
                 2,
                 "vantrel-crc: append needs a setting: --variant, --protocol or --model",
                 ""},
        ErrorRow{"TwoSettings",
                 {"check", "--protocol", "lf-tag", "--model", "CRC-A", "00"},
                 2,
                 "vantrel-crc: choose one setting: --variant, --protocol or a model",
                 ""},
        ErrorRow{"StartWithoutVariant",
                 {"check", "--start", "FFFF", "0000"},
                 2,
                 "vantrel-crc: --start needs --variant",
                 ""},
        ErrorRow{"UnknownVariant",
                 {"append", "--variant", "reverse", "00"},
                 2,
                 "vantrel-crc: variant \"reverse\" is not reverse-crc16, reverse-ccitt, "
                 "forward-ccitt or forward-crc16",
                 ""},
        ErrorRow{"UnknownProtocol",
                 {"append", "--protocol", "iso14443", "00"},
                 2,
                 "vantrel-crc: protocol \"iso14443\" is not known; 'vantrel-crc protocols' lists "
                 "them",
                 ""},
        ErrorRow{"IdentifyTakesNoSetting",
                 {"identify", "--protocol", "lf-tag", "0000"},
                 2,
                 "vantrel-crc: unknown option \"--protocol\" for identify",
                 ""},
        ErrorRow{"SettingsOnlyWithASetting",
                 {"check", "--settings-only", "--protocol", "lf-tag", "0000"},
                 2,
                 "vantrel-crc: --settings-only applies only to check without a setting",
                 ""},
        ErrorRow{"ProtocolsTakesNoFrames",
                 {"protocols", "00"},
                 2,
                 "vantrel-crc: protocols takes no argument \"00\"",
                 ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Blanks and tabs between bytes are dropped in arguments and input lines;
// blank lines are skipped and a carriage return ignored.
TEST(FrameInput, BlanksBetweenBytesAreDropped) {
  EXPECT_EQ(Tool({"append", "--protocol", "iso15693-tag", "26 01\t00"}).out, "260100F60A\n");
  // No frame is given as an argument, so the lines come from standard input. The empty line and
  // the line of blanks must give neither a verdict nor a message.
  const Outcome lines =
      Tool({"check", "--protocol", "iso15693-tag"}, "26 01 00 F6 0A\r\n\n   \n\t26 01 00 F6 0B\n");
  EXPECT_EQ(lines.out, "right  260100 F60A\nwrong  260100 F60B  expected F60A\n");
  const Outcome refused = Tool({"check", "--protocol", "iso15693-tag"}, "\n26 0G\n");
  // The first 28 characters end with the opening quote, so the test fixes the line number but not
  // how the entry itself is written out.
  EXPECT_EQ(refused.err.substr(0, 28), "vantrel-crc: line 2: entry \"");
}

// The JSON keys of each command, exactly.
TEST(Json, KeysOfEachCommand) {
  // nlohmann::json keeps the keys of an object sorted, so the expected strings are in alphabetical
  // order, not in the order of the tool's output, and each name is followed by a space.
  auto keys = [](const nlohmann::json& object) {
    std::string names;
    for (const auto& item : object.items()) names += item.key() + " ";
    return names;
  };
  const auto append = JsonLines(Tool({"append", "--json", "--model", "CRC-A", "0000"}).out).at(0);
  // "crc" is the value and "sent" its bytes as they travel: 1EA0 goes out low byte first as A01E.
  EXPECT_EQ(append, nlohmann::json::parse(R"({"entry": "0000", "frame": "0000A01E",
      "crc": "1EA0", "sent": "A01E", "setting": {"model": "CRC-16/ISO-IEC-14443-3-A",
      "width": 16, "poly": "1021", "init": "C6C6", "refin": true, "refout": true,
      "xorout": "0000"}})"));
  const auto bits =
      JsonLines(Tool({"append", "--json", "--bits", "--model", "CRC-5/EPC", "1"}).out);
  // In bit entry the value is still given in hex, while "sent" has one digit for each bit: 1B is
  // 11011 in five bits.
  EXPECT_EQ(bits.at(0)["crc"], "1B");
  EXPECT_EQ(bits.at(0)["sent"], "11011");

  // The frame carries its CRC bytes the other way round. With a setting that is not ok, but
  // "matches" still reports what fits and marks it as swapped.
  const auto check =
      JsonLines(Tool({"check", "--json", "--protocol", "iso15693-tag", "2601000AF6"}).out).at(0);
  EXPECT_EQ(keys(check), "data expected frame matches ok sent ");
  EXPECT_EQ(check["ok"], false);
  EXPECT_EQ(check["expected"], "F60A");
  EXPECT_EQ(check["matches"].at(0)["swapped"], true);

  // Without a setting there is nothing to be right or wrong against, so "ok" and "expected" give
  // way to "odds".
  const auto every = JsonLines(Tool({"check", "--json", "260100F60A"}).out).at(0);
  EXPECT_EQ(keys(every), "frame matches odds ");
  // The same parameters appear twice, first as the window setting with its variant and start, then
  // as the catalogue model with its polynomial and initial value; hence the two sets of keys.
  EXPECT_EQ(every["matches"].size(), 2u);
  EXPECT_EQ(keys(every["matches"][0]),
            "complement data mode model protocol sent start swapped variant ");
  EXPECT_EQ(keys(every["matches"][1]),
            "data init model poly refin refout sent swapped width xorout ");

  const auto identify = JsonLines(Tool({"identify", "--json", "260100F60A"}).out);
  // identify answers for the capture as a whole, with one object however many frames it was given.
  ASSERT_EQ(identify.size(), 1u);
  EXPECT_EQ(keys(identify[0]), "ambiguous frames matches odds ");

  // The frame commands call a refused entry "frame", where the plain form calls it "entry".
  const auto refused = JsonLines(Tool({"check", "--json", "--model", "CRC-A", "0G"}).out).at(0);
  EXPECT_EQ(keys(refused), "error frame length ");
}

// CRC-8/AUTOSAR and CRC-8/OPENSAFETY agree on every frame of 127 data
// bytes; a frame of another length tells them apart.
TEST(Identify, AmbiguousUntilAFrameOfAnotherLength) {
  std::mt19937 random(127);
  // Captures the generator by reference, so each call goes on with the sequence and makes new
  // data.
  auto frames = [&](std::size_t bytes, int count) {
    std::vector<std::string> data;
    for (int i = 0; i < count; ++i) {
      std::string entry;
      // Two digits for each byte: 127 bytes take 254 digits.
      for (std::size_t b = 0; b < 2 * bytes; ++b) entry += "0123456789ABCDEF"[random() % 16];
      data.push_back(entry);
    }
    return Lines(Tool(Joined({"append", "--model", "CRC-8/AUTOSAR"}, data)).out);
  };
  // The two models share a polynomial and differ in their initial and final values, so the
  // difference between their CRCs depends on the length of the data and not on its content. Four
  // frames of 127 bytes therefore tell no more than one would.
  const std::vector<std::string> same = frames(127, 4);
  const auto ambiguous = JsonLines(Tool(Joined({"identify", "--json"}, same)).out).at(0);
  EXPECT_EQ(ambiguous["frames"], 4);
  EXPECT_EQ(ambiguous["ambiguous"], true);
  // The matches are indexed without a range check below, so the test must stop here if there are
  // not two.
  ASSERT_EQ(ambiguous["matches"].size(), 2u);
  EXPECT_EQ(ambiguous["matches"][0]["model"], "CRC-8/AUTOSAR");
  EXPECT_EQ(ambiguous["matches"][1]["model"], "CRC-8/OPENSAFETY");
  EXPECT_NE(Tool(Joined({"identify"}, same)).out.find("Ambiguous: 2 different settings"),
            std::string::npos);

  // The same four frames and one with 20 data bytes. The frames were finished with CRC-8/AUTOSAR,
  // so that is the model that must be left.
  const auto apart =
      JsonLines(Tool(Joined(Joined({"identify", "--json"}, same), frames(20, 1))).out);
  EXPECT_EQ(apart.at(0)["ambiguous"], false);
  ASSERT_EQ(apart.at(0)["matches"].size(), 1u);
  EXPECT_EQ(apart.at(0)["matches"][0]["model"], "CRC-8/AUTOSAR");
}

// 150 frames of a 16-bit CRC take the odds past what a double holds: the
// text gives their powers of ten, and the JSON stays JSON (null where no
// number holds them).
TEST(Identify, OddsOfALongCapture) {
  std::mt19937 random(150);
  std::vector<std::string> data;
  // 150 entries of 10 bytes each, which append turns into frames with a 16-bit CRC.
  for (int i = 0; i < 150; ++i) {
    std::string entry;
    for (int b = 0; b < 2 * 10; ++b) entry += "0123456789ABCDEF"[random() % 16];
    data.push_back(entry);
  }
  const std::vector<std::string> frames =
      Lines(Tool(Joined({"append", "--model", "CRC-A"}, data)).out);
  const Outcome human = Tool(Joined({"identify"}, frames));
  // 65 536 to the power 150 is 2 to the power 2400, about 10 to the power 722, while a double ends
  // near 10 to the power 308. The exponent therefore has to come from logarithms or a similar
  // route.
  EXPECT_NE(human.out.find("these 150 frames: about 1 in 10^722;"), std::string::npos) << human.out;
  // The exponent is left open here, because this figure also depends on how many parameter sets
  // are tried.
  EXPECT_NE(human.out.find("chance alone gives a fit about 1 in 10^"), std::string::npos);
  // An overflowed double would be printed as "inf", so the word must not appear anywhere in the
  // text.
  EXPECT_EQ(human.out.find("inf"), std::string::npos) << human.out;
  const auto json = JsonLines(Tool(Joined({"identify", "--json"}, frames)).out);
  ASSERT_EQ(json.size(), 1u);
  // JSON has no way to write infinity, so the value is null while the key stays in place.
  EXPECT_TRUE(json[0]["odds"]["these_frames"].is_null());
  // The odds for a single frame still fit, 2 to the power 16, so they must remain a plain number
  // beside the null.
  EXPECT_EQ(json[0]["odds"]["one_frame"], 65536);
}

}  // namespace
}  // namespace vantrel::cli
