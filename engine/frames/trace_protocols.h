// The protocols a capture is checked against, as data: for each, the CRC it
// sends and one table of rules saying which frames carry which check and
// which carry none. The first rule that matches a frame gives its kind.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/crc/crc_model.h"
#include "protocols.h"
#include "trace_frame.h"

namespace vantrel {

// What a frame of a kind carries.
enum class Carries : std::uint8_t {
  Crc,        // a CRC at its end
  Bcc,        // a block check character at its end, over the 4 bytes before it
  BccCrc,     // a BCC over the 4 bytes before it, then a CRC over all before the CRC
  None,       // no check (short frames, anticollision, nonces, ACK/NAK ...)
  Encrypted,  // enciphered, CRC and parity included: not checkable
};

// The state of an exchange that rules look at and change: MIFARE Classic
// enciphers everything after an authentication.
enum class Phase : std::uint8_t { Any, Plain, AuthSent, Enciphered };

enum class RuleDirection : std::uint8_t { Both, Reader, Tag };

// Which frames are short: sent with fewer than 8 bits in their last byte,
// or (in a byte protocol that has them) of a single byte.
enum class Shape : std::uint8_t { Any, Short };

// A test on one byte of the frame: bytes[at] & mask == value. In a bit
// protocol the frame's first bits, packed most significant first, are its
// bytes.
struct ByteTest {
  std::uint8_t at = 0;
  std::uint8_t value = 0;
  std::uint8_t mask = 0;  // 0: no test
};

struct TraceRule {
  std::string_view kind{};  // "REQA/WUPA", "SELECT", "READ", ...
  RuleDirection direction = RuleDirection::Both;
  // The frames it matches:
  std::uint32_t minUnits = 1;  // length in the protocol's units (bytes or bits)
  std::uint32_t maxUnits = 0xFFFFFFFF;
  Shape shape = Shape::Any;
  ByteTest first{};
  ByteTest second{};
  Phase when = Phase::Any;
  std::string_view after{};  // the frame just before, from the other side, was of this kind
  bool lengthLed = false;    // the first byte (after any sync) gives the length before the CRC
  // What they carry:
  Carries carries = Carries::Crc;
  std::string_view model{};  // catalogue name of the CRC; empty: the protocol's
  std::uint8_t skip = 0;     // leading units the CRC does not cover
  Phase next = Phase::Any;   // the phase after the frame; Any keeps it
  bool command = false;      // a command or answer the protocol names (counted when fits tie)
};

struct TraceProtocol {
  std::string_view name{};
  std::string_view title{};  // "ISO 14443-A", ...
  std::span<const std::string_view> aliases{};
  CrcModel model{};        // the CRC its frames carry
  bool bits = false;       // frames are bit strings
  bool oddParity = false;  // every whole byte is sent with odd parity
  bool countInParity =
      false;                // binary traces keep the last byte's bit count in the first parity byte
  bool felicaSync = false;  // a leading preamble (00 ...) and sync code B2 4D are left out
  bool shortSingleBytes = false;  // a frame of one byte is a short frame
  std::span<const TraceRule> rules{};
  const Protocol* notes = nullptr;  // the Notes panel's protocol it is, if any
};

// The standards' protocols (ISO 14443-A and -B, ISO 15693, FeliCa, iCLASS,
// EPC Gen2, Hitag, Hitag 2), then the Notes panel's eight.
std::span<const TraceProtocol> TraceProtocols();

// The protocol with this name or alias, without regard to case; nullptr
// when there is none.
const TraceProtocol* FindTraceProtocol(std::string_view name);

// The rule that gives a frame its kind: the first that matches. units is
// the frame's length in the protocol's units, lead its first bytes (bits
// packed), shortFrame whether it is short. nullptr when none matches.
struct RuleInput {
  TraceDirection direction;
  std::size_t units;
  std::span<const std::uint8_t> lead;
  bool shortFrame;
  Phase phase;
  std::string_view before;  // kind of the frame just before from the other side, or empty
  bool lengthLed;
};
const TraceRule* MatchRule(const TraceProtocol& protocol, const RuleInput& input);

// A protocol's rules sorted once by what they can match: for each
// direction, length (lengths from kIndexedUnits on share one list), phase
// and shape, the rules that admit it, in table order, so that a frame is
// tried against those alone.
class RuleIndex {
 public:
  explicit RuleIndex(const TraceProtocol& protocol);
  // The rule MatchRule gives.
  const TraceRule* Match(const RuleInput& input) const;

 private:
  static constexpr std::size_t kIndexedUnits = 16;
  static constexpr std::size_t kPhases = 4;
  static std::size_t Slot(std::size_t side, std::size_t units, std::size_t phase, bool shortFrame);

  // A rule of a list; settled when every frame of the list's slot matches
  // it (nothing is left to test: no bytes, no frame before, no length
  // beyond the slot's), so that it is taken without a test.
  struct Entry {
    const TraceRule* rule;
    bool settled;
  };
  std::array<std::vector<Entry>, 2 * (kIndexedUnits + 1) * kPhases * 2> lists_;
};

}  // namespace vantrel
