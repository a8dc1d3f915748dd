/*
 * Holds the frame rules of each protocol as tables and finds the rule that fits a frame.
 * MakeProtocols joins the tables with CRC models and names, and TraceProtocols builds that list
 * once. MatchRule walks a table directly; RuleIndex sorts the rules beforehand by direction,
 * length, phase and short frame, so that its Match tests fewer of them and comes to the same rule.
 * The phase and other context come in with RuleInput: nothing here remembers earlier frames.
 */
#include "trace_protocols.h"

#include <algorithm>
#include <stdexcept>

#include "engine/ascii_text.h"
#include "engine/crc/catalogue.h"

namespace vantrel {
namespace {

using enum Carries;
using enum Phase;
using enum RuleDirection;

// ISO 14443-A: CRC_A on whole frames; REQA/WUPA (7 bits) and ACK/NAK
// (4 bits) are short frames without parity or CRC; ATQA and anticollision
// carry none; the UID answer ends with its BCC, SELECT with BCC and CRC;
// MIFARE Classic enciphers all after the tag's nonce, until REQA/WUPA.
constexpr TraceRule kIso14443aRules[] = {
    {.kind = "REQA/WUPA",
     .direction = Reader,
     .shape = Shape::Short,
     .carries = None,
     .next = Plain,
     .command = true},
    {.kind = "encrypted", .when = Enciphered, .carries = Encrypted},
    {.kind = "ACK/NAK", .direction = Tag, .shape = Shape::Short, .carries = None, .command = true},
    {.kind = "ATQA",
     .direction = Tag,
     .minUnits = 2,
     .maxUnits = 2,
     .after = "REQA/WUPA",
     .carries = None,
     .command = true},
    {.kind = "SELECT",
     .direction = Reader,
     .minUnits = 9,
     .maxUnits = 9,
     .first = {0, 0x91, 0xF9},
     .second = {1, 0x70, 0xFF},
     .carries = BccCrc,
     .command = true},
    {.kind = "ANTICOLLISION",
     .direction = Reader,
     .minUnits = 2,
     .maxUnits = 8,
     .first = {0, 0x91, 0xF9},
     .carries = None,
     .command = true},
    {.kind = "UID",
     .direction = Tag,
     .minUnits = 5,
     .maxUnits = 5,
     .after = "ANTICOLLISION",
     .carries = Bcc,
     .command = true},
    {.kind = "UID part", .direction = Tag, .after = "ANTICOLLISION", .carries = None},
    {.kind = "AUTH",
     .direction = Reader,
     .minUnits = 4,
     .maxUnits = 4,
     .first = {0, 0x60, 0xFE},
     .carries = Crc,
     .next = AuthSent,
     .command = true},
    {.kind = "NONCE",
     .direction = Tag,
     .minUnits = 4,
     .maxUnits = 4,
     .when = AuthSent,
     .carries = None,
     .next = Enciphered,
     .command = true},
    {.kind = "encrypted",
     .direction = Reader,
     .when = AuthSent,
     .carries = Encrypted,
     .next = Enciphered},
    {.kind = "HLTA",
     .direction = Reader,
     .minUnits = 4,
     .maxUnits = 4,
     .first = {0, 0x50, 0xFF},
     .second = {1, 0x00, 0xFF},
     .carries = Crc,
     .command = true},
    {.kind = "RATS",
     .direction = Reader,
     .minUnits = 4,
     .maxUnits = 4,
     .first = {0, 0xE0, 0xFF},
     .carries = Crc,
     .command = true},
    {.kind = "frame", .minUnits = 3, .carries = Crc},
};

// ISO 14443-B: CRC_B on every frame.
constexpr TraceRule kIso14443bRules[] = {
    {.kind = "REQB/WUPB",
     .direction = Reader,
     .minUnits = 5,
     .maxUnits = 5,
     .first = {0, 0x05, 0xFF},
     .carries = Crc,
     .command = true},
    {.kind = "ATTRIB",
     .direction = Reader,
     .minUnits = 11,
     .first = {0, 0x1D, 0xFF},
     .carries = Crc,
     .command = true},
    {.kind = "HLTB",
     .direction = Reader,
     .minUnits = 7,
     .maxUnits = 7,
     .first = {0, 0x50, 0xFF},
     .carries = Crc,
     .command = true},
    {.kind = "ATQB",
     .direction = Tag,
     .minUnits = 14,
     .maxUnits = 15,
     .first = {0, 0x50, 0xFF},
     .carries = Crc,
     .command = true},
    {.kind = "frame", .minUnits = 3, .carries = Crc},
};

// ISO 15693: CRC-16/IBM-SDLC in both directions; the command code follows
// the flags byte.
constexpr TraceRule kIso15693Rules[] = {
    {.kind = "INVENTORY",
     .direction = Reader,
     .minUnits = 5,
     .second = {1, 0x01, 0xFF},
     .carries = Crc,
     .command = true},
    {.kind = "STAY QUIET",
     .direction = Reader,
     .minUnits = 12,
     .second = {1, 0x02, 0xFF},
     .carries = Crc,
     .command = true},
    {.kind = "BLOCK COMMAND",
     .direction = Reader,
     .minUnits = 4,
     .second = {1, 0x20, 0xF0},
     .carries = Crc,
     .command = true},
    {.kind = "CUSTOM COMMAND",
     .direction = Reader,
     .minUnits = 5,
     .second = {1, 0xA0, 0xE0},
     .carries = Crc,
     .command = true},
    {.kind = "ANSWER",
     .direction = Tag,
     .minUnits = 3,
     .first = {0, 0x00, 0xFE},
     .carries = Crc,
     .command = true},
    {.kind = "frame", .minUnits = 3, .carries = Crc},
};

// FeliCa: CRC-16/XMODEM, most significant byte first, over the length byte
// and the payload.
constexpr TraceRule kFelicaRules[] = {
    {.kind = "FRAME", .minUnits = 3, .lengthLed = true, .carries = Crc, .command = true},
    {.kind = "frame", .minUnits = 3, .carries = Crc},
};

// iCLASS: reader commands carry the CRC over the bytes after the command
// byte, except those that carry none; answers over all their bytes, except
// the MAC and the card challenge.
constexpr TraceRule kIclassRules[] = {
    {.kind = "ACTALL",
     .direction = Reader,
     .maxUnits = 1,
     .first = {0, 0x0A, 0x0F},
     .carries = None,
     .command = true},
    {.kind = "IDENTIFY",
     .direction = Reader,
     .maxUnits = 1,
     .first = {0, 0x0C, 0x0F},
     .carries = None,
     .command = true},
    {.kind = "HALT",
     .direction = Reader,
     .maxUnits = 1,
     .first = {0, 0x00, 0x0F},
     .carries = None,
     .command = true},
    {.kind = "SELECT",
     .direction = Reader,
     .minUnits = 9,
     .maxUnits = 9,
     .first = {0, 0x01, 0x0F},
     .carries = None,
     .command = true},
    {.kind = "READCHECK",
     .direction = Reader,
     .minUnits = 2,
     .maxUnits = 2,
     .first = {0, 0x08, 0x0F},
     .carries = None,
     .command = true},
    {.kind = "CHECK",
     .direction = Reader,
     .minUnits = 9,
     .maxUnits = 9,
     .first = {0, 0x05, 0x0F},
     .carries = None,
     .command = true},
    {.kind = "UPDATE",
     .direction = Reader,
     .minUnits = 14,
     .maxUnits = 14,
     .first = {0, 0x07, 0x0F},
     .carries = None,
     .command = true},
    {.kind = "READ",
     .direction = Reader,
     .minUnits = 4,
     .maxUnits = 4,
     .first = {0, 0x0C, 0x0F},
     .carries = Crc,
     .skip = 1,
     .command = true},
    {.kind = "READ4",
     .direction = Reader,
     .minUnits = 4,
     .maxUnits = 4,
     .first = {0, 0x06, 0x0F},
     .carries = Crc,
     .skip = 1,
     .command = true},
    {.kind = "PAGESEL",
     .direction = Reader,
     .minUnits = 4,
     .maxUnits = 4,
     .first = {0, 0x04, 0x0F},
     .carries = Crc,
     .skip = 1,
     .command = true},
    {.kind = "command", .direction = Reader, .minUnits = 4, .carries = Crc, .skip = 1},
    {.kind = "MAC", .direction = Tag, .minUnits = 4, .maxUnits = 4, .carries = None},
    {.kind = "CHALLENGE", .direction = Tag, .minUnits = 8, .maxUnits = 8, .carries = None},
    {.kind = "BLOCK",
     .direction = Tag,
     .minUnits = 10,
     .maxUnits = 10,
     .carries = Crc,
     .command = true},
    {.kind = "BLOCKS",
     .direction = Tag,
     .minUnits = 34,
     .maxUnits = 34,
     .carries = Crc,
     .command = true},
    {.kind = "answer", .direction = Tag, .minUnits = 3, .carries = Crc},
};

// EPC Gen2 (bits): CRC-5 on Query, CRC-16 on Select, Req_RN, the access
// commands and the tag's replies; QueryRep, QueryAdjust, ACK, NAK and RN16
// carry none.
constexpr TraceRule kEpcGen2Rules[] = {
    {.kind = "QueryRep",
     .direction = Reader,
     .minUnits = 4,
     .maxUnits = 4,
     .first = {0, 0x00, 0xC0},
     .carries = None,
     .command = true},
    {.kind = "ACK",
     .direction = Reader,
     .minUnits = 18,
     .maxUnits = 18,
     .first = {0, 0x40, 0xC0},
     .carries = None,
     .command = true},
    {.kind = "Query",
     .direction = Reader,
     .minUnits = 22,
     .maxUnits = 22,
     .first = {0, 0x80, 0xF0},
     .carries = Crc,
     .model = "CRC-5/EPC-C1G2",
     .command = true},
    {.kind = "QueryAdjust",
     .direction = Reader,
     .minUnits = 9,
     .maxUnits = 9,
     .first = {0, 0x90, 0xF0},
     .carries = None,
     .command = true},
    {.kind = "Select",
     .direction = Reader,
     .minUnits = 44,
     .first = {0, 0xA0, 0xF0},
     .carries = Crc,
     .command = true},
    {.kind = "NAK",
     .direction = Reader,
     .minUnits = 8,
     .maxUnits = 8,
     .first = {0, 0xC0, 0xFF},
     .carries = None,
     .command = true},
    {.kind = "Req_RN",
     .direction = Reader,
     .minUnits = 40,
     .maxUnits = 40,
     .first = {0, 0xC1, 0xFF},
     .carries = Crc,
     .command = true},
    {.kind = "access",
     .direction = Reader,
     .minUnits = 24,
     .first = {0, 0xC0, 0xF0},
     .carries = Crc,
     .command = true},
    {.kind = "RN16",
     .direction = Tag,
     .minUnits = 16,
     .maxUnits = 16,
     .carries = None,
     .command = true},
    {.kind = "reply", .direction = Tag, .minUnits = 17, .carries = Crc, .command = true},
};

// Hitag 1 and Hitag S (bits): CRC-8/HITAG on commands and answers; the UID
// request, its plain UID answer and the 2-bit acknowledgement carry none.
constexpr TraceRule kHitagRules[] = {
    {.kind = "UID REQUEST",
     .direction = Reader,
     .minUnits = 5,
     .maxUnits = 5,
     .carries = None,
     .command = true},
    {.kind = "command", .direction = Reader, .minUnits = 12, .carries = Crc, .command = true},
    {.kind = "ACK", .direction = Tag, .maxUnits = 8, .carries = None},
    {.kind = "UID",
     .direction = Tag,
     .minUnits = 32,
     .maxUnits = 32,
     .after = "UID REQUEST",
     .carries = None,
     .command = true},
    {.kind = "answer", .direction = Tag, .minUnits = 9, .carries = Crc, .command = true},
};

// Hitag 2: no frame carries a CRC.
constexpr TraceRule kHitag2Rules[] = {
    {.kind = "frame", .carries = None},
};

// The Notes panel's protocols: every frame ends with the CRC.
constexpr TraceRule kNotesRules[] = {
    {.kind = "frame", .carries = Crc},
};

// Further spellings FindTraceProtocol accepts, in any case. The protocol's own name is tried as
// well and need not stand here. A spelling shared by two protocols would lead to the earlier one.
constexpr std::string_view kIso14443aNames[] = {"14a", "iso14443-a", "iso-14443-a", "14443a",
                                                "mifare"};
constexpr std::string_view kIso14443bNames[] = {"14b", "iso14443-b", "iso-14443-b", "14443b"};
constexpr std::string_view kIso15693Names[] = {"15", "15693", "iso-15693", "icode"};
constexpr std::string_view kFelicaNames[] = {"nfc-f", "jis-x-6319-4"};
constexpr std::string_view kIclassNames[] = {"picopass", "hid-iclass"};
constexpr std::string_view kEpcGen2Names[] = {"gen2", "epc", "epc-c1g2", "iso18000-63", "uhf"};
constexpr std::string_view kHitagNames[] = {"hitag1", "hitag-1", "hitags", "hitag-s", "ht1", "hts"};
constexpr std::string_view kHitag2Names[] = {"hitag-2", "ht2"};

// iCLASS's CRC: poly 1021, init 4807, reflected in and out, xorout 0. Its
// CRC over the block number 01 is FA 22 on the wire.
constexpr CrcModel kIclassCrc{.width = 16,
                              .poly = 0x1021,
                              .init = 0x4807,
                              .refin = true,
                              .refout = true,
                              .xorout = 0,
                              .check = 0x5D04,
                              .residue = 0,
                              .name = "CRC-16/ICLASS",
                              .aliases = {}};

// A name the catalogue lacks throws while the list is being built, at the first call of
// TraceProtocols, rather than leaving a protocol with no model. Model names inside the rules, such
// as the CRC-5/EPC-C1G2 of Query, do not pass through here.
const CrcModel& Catalogued(std::string_view name) {
  const CrcModel* model = FindCrcModel(name);
  if (model == nullptr) throw std::logic_error("no catalogue model " + std::string(name));
  return *model;
}

// The order of the list matters. ChooseFits keeps the earlier protocol when two explain equally
// many frames and name equally many of them, and FindTraceProtocol returns the first that bears a
// name. ISO 14443-B and ISO 15693 share a CRC, so on frames that only their general "frame" rules
// cover they tie and the first is kept.
std::vector<TraceProtocol> MakeProtocols() {
  std::vector<TraceProtocol> list = {
      {.name = "iso14443a",
       .title = "ISO 14443-A",
       .aliases = kIso14443aNames,
       .model = Catalogued("CRC-16/ISO-IEC-14443-3-A"),
       .oddParity = true,
       .shortSingleBytes = true,
       .rules = kIso14443aRules},
      {.name = "iso14443b",
       .title = "ISO 14443-B",
       .aliases = kIso14443bNames,
       .model = Catalogued("CRC-16/IBM-SDLC"),
       .rules = kIso14443bRules},
      {.name = "iso15693",
       .title = "ISO 15693",
       .aliases = kIso15693Names,
       .model = Catalogued("CRC-16/IBM-SDLC"),
       .rules = kIso15693Rules},
      {.name = "felica",
       .title = "FeliCa",
       .aliases = kFelicaNames,
       .model = Catalogued("CRC-16/XMODEM"),
       .felicaSync = true,
       .rules = kFelicaRules},
      {.name = "iclass",
       .title = "iCLASS",
       .aliases = kIclassNames,
       .model = kIclassCrc,
       .rules = kIclassRules},
      {.name = "epc-gen2",
       .title = "EPC Gen2",
       .aliases = kEpcGen2Names,
       .model = Catalogued("CRC-16/GENIBUS"),
       .bits = true,
       .rules = kEpcGen2Rules},
      {.name = "hitag",
       .title = "Hitag 1 and Hitag S",
       .aliases = kHitagNames,
       .model = Catalogued("CRC-8/HITAG"),
       .bits = true,
       .countInParity = true,
       .rules = kHitagRules},
      {.name = "hitag2",
       .title = "Hitag 2",
       .aliases = kHitag2Names,
       .model = Catalogued("CRC-8/HITAG"),
       .bits = true,
       .countInParity = true,
       .rules = kHitag2Rules},
  };
  // These come last, so a built-in protocol wins a tie or a shared name. Each entry keeps a
  // pointer to its Protocol, so the objects that Protocols() gives must live as long as this list.
  for (const Protocol& notes : Protocols()) {
    list.push_back({.name = notes.name,
                    .title = "Notes panel",
                    .model = WindowSettingModel(notes.setting),
                    .bits = notes.bitEntry,
                    .rules = kNotesRules,
                    .notes = &notes});
  }
  return list;
}

// Checks one lead byte under a mask, so one test can cover several codes: SELECT's first test {0,
// 0x91, 0xF9} takes 93, 95 and 97 alike, since 93h & F9h = 91h. The value must have no bit outside
// the mask, or nothing would pass.
bool Passes(const ByteTest& test, std::span<const std::uint8_t> lead) {
  // A mask of zero marks a test that is not set and passes even on an empty lead.
  if (test.mask == 0) return true;
  const std::uint8_t byte = test.at < lead.size() ? lead[test.at] : 0;
  // The length is asked again because the 0 put in for a missing byte would otherwise satisfy a
  // test for 0, such as the second one of HLTA.
  return test.at < lead.size() && (byte & test.mask) == test.value;
}

bool Matches(const TraceRule& rule, const RuleInput& in) {
  if (rule.direction == RuleDirection::Reader && in.direction != TraceDirection::Reader)
    return false;
  if (rule.direction == RuleDirection::Tag && in.direction != TraceDirection::Tag) return false;
  // Both limits are inclusive. In iCLASS the length alone parts IDENTIFY from READ: both want 0x0C
  // in the low four bits, but one takes at most 1 unit and the other exactly 4.
  if (in.units < rule.minUnits || in.units > rule.maxUnits) return false;
  // This holds one way only: a short frame can still match a rule that does not ask for one, as
  // long as its other conditions hold.
  if (rule.shape == Shape::Short && !in.shortFrame) return false;
  if (rule.when != Phase::Any && rule.when != in.phase) return false;
  if (!rule.after.empty() && rule.after != in.before) return false;
  if (rule.lengthLed && !in.lengthLed) return false;
  return Passes(rule.first, in.lead) && Passes(rule.second, in.lead);
}

}  // namespace

std::span<const TraceProtocol> TraceProtocols() {
  // Built at the first call and not changed afterwards, so pointers into it stay valid until the
  // program ends. ChooseFits relies on this: it keeps such pointers in TraceFit and subtracts
  // data() from one to get a protocol's index.
  static const std::vector<TraceProtocol> protocols = MakeProtocols();
  return protocols;
}

const TraceProtocol* FindTraceProtocol(std::string_view name) {
  for (const TraceProtocol& protocol : TraceProtocols()) {
    if (EqualsIgnoringCase(name, protocol.name)) return &protocol;
    for (std::string_view alias : protocol.aliases) {
      if (EqualsIgnoringCase(name, alias)) return &protocol;
    }
  }
  return nullptr;
}

// The first rule that fits wins, so a narrow rule must stand before a wide one. A reader's 40-bit
// EPC Gen2 frame starting with C1 fits Req_RN and also access, as C1h & F0h = C0h; only the order
// makes it Req_RN.
const TraceRule* MatchRule(const TraceProtocol& protocol, const RuleInput& input) {
  for (const TraceRule& rule : protocol.rules) {
    if (Matches(rule, input)) return &rule;
  }
  // A table need not cover every frame: a frame of 2 bytes fits no ISO 14443-B rule, whose lowest
  // minimum is 3, so callers must expect nullptr.
  return nullptr;
}

// Flattens the four keys into one index, with the short flag varying fastest. Lengths run from 0
// to kIndexedUnits inclusive, hence the + 1. A reader's frame of 3 units in phase 1 that is not
// short gets (3 * kPhases + 1) * 2; the highest index is 4 * (kIndexedUnits + 1) * kPhases - 1.
std::size_t RuleIndex::Slot(std::size_t side, std::size_t units, std::size_t phase,
                            bool shortFrame) {
  return ((side * (kIndexedUnits + 1) + units) * kPhases + phase) * 2 + (shortFrame ? 1 : 0);
}

// Enters each rule in every slot whose direction, length, phase and short flag it allows. The
// rules are gone through in table order for each slot, so precedence is the same as in MatchRule.
// The entries point at the protocol's rules, which must outlive the index.
RuleIndex::RuleIndex(const TraceProtocol& protocol) {
  // Phases serve as array positions, so Enciphered has to stay the last one. A phase added before
  // it stops the build until kPhases grows too.
  static_assert(static_cast<std::size_t>(Phase::Enciphered) + 1 == kPhases, "a list per phase");
  for (std::size_t side = 0; side < 2; ++side) {
    // Leaving out only the opposite direction keeps the rules for this side and those for both.
    const RuleDirection other = side == 0 ? RuleDirection::Tag : RuleDirection::Reader;
    for (std::size_t units = 0; units <= kIndexedUnits; ++units) {
      for (std::size_t phase = 0; phase < kPhases; ++phase) {
        for (const bool shortFrame : {false, true}) {
          for (const TraceRule& rule : protocol.rules) {
            // The last length holds every length from kIndexedUnits on.
            const bool length = units < kIndexedUnits
                                    ? rule.minUnits <= units && units <= rule.maxUnits
                                    : rule.maxUnits >= kIndexedUnits;
            const bool when =
                rule.when == Phase::Any || static_cast<std::size_t>(rule.when) == phase;
            const bool shape = rule.shape != Shape::Short || shortFrame;
            if (rule.direction != other && length && when && shape) {
              // Says whether the slot alone proves the length. Below kIndexedUnits a slot stands
              // for a single length, so it does. The last slot takes longer frames too, so there
              // the rule must start no later than kIndexedUnits and have no upper limit. Were
              // kIndexedUnits 40, a frame of 41 would land beside a rule with minimum 44 and still
              // be too short for it.
              const bool anyLength = units < kIndexedUnits || (rule.minUnits <= kIndexedUnits &&
                                                               rule.maxUnits == 0xFFFFFFFF);
              // Settled means that the slot has already proved everything the rule asks. What a
              // slot cannot know keeps an entry unsettled: the after text, the length flag and the
              // byte tests.
              const bool settled = anyLength && rule.after.empty() && !rule.lengthLed &&
                                   rule.first.mask == 0 && rule.second.mask == 0;
              lists_[Slot(side, units, phase, shortFrame)].push_back({&rule, settled});
            }
          }
        }
      }
    }
  }
}

const TraceRule* RuleIndex::Match(const RuleInput& input) const {
  // The side must be numbered as in the constructor, 0 for the reader and 1 for the tag.
  const std::size_t side = input.direction == TraceDirection::Reader ? 0 : 1;
  // Longer frames share the last slot. Only the slot number is capped: Matches still sees the true
  // length in input.
  const std::size_t units = std::min(input.units, kIndexedUnits);
  const auto phase = static_cast<std::size_t>(input.phase);
  for (const Entry& entry : lists_[Slot(side, units, phase, input.shortFrame)]) {
    // A settled entry ends the search without a further test; the others go through the full
    // Matches, which repeats what the slot has proved.
    if (entry.settled || Matches(*entry.rule, input)) return entry.rule;
  }
  return nullptr;
}

}  // namespace vantrel
