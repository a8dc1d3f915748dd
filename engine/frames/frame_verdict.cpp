#include "frame_verdict.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "byte_parity.h"
#include "checksum.h"
#include "engine/ascii_text.h"
#include "engine/crc/catalogue.h"
#include "frame_crc.h"
#include "frame_match.h"

namespace vantrel {
namespace {

// Each byte value's eight bits, most significant first, one a byte.
constexpr auto kByteBits = [] {
  std::array<std::array<std::uint8_t, 8>, 256> bits{};
  for (int b = 0; b < 256; ++b) {
    for (int i = 0; i < 8; ++i) bits[b][i] = static_cast<std::uint8_t>((b >> (7 - i)) & 1);
  }
  return bits;
}();

// The byte's two hex digits at the end of the check's wanted text.
void AddWantByte(CheckResult& check, std::uint8_t byte) {
  check.wantDigits[check.wantSize++] = kHexDigitText[byte >> 4];
  check.wantDigits[check.wantSize++] = kHexDigitText[byte & 15];
}

// A bit frame's CRC value in hex, as it should be.
void WantValue(const CrcModel& model, CrcValue crc, CheckResult& check) {
  const std::string digits = FormatHex(crc, HexDigits(model.width));
  check.wantSize = static_cast<std::uint8_t>(std::min(digits.size(), check.wantDigits.size()));
  std::memcpy(check.wantDigits.data(), digits.data(), check.wantSize);
}

// Whether a byte frame's sent CRC bytes are the CRC's bytes in wire order;
// those bytes become the check's wanted text on the way.
bool SentAsWire(const CrcModel& model, CrcValue crc, std::span<const std::uint8_t> sent,
                CheckResult& check) {
  const std::size_t units = sent.size();
  // In 64 bits where the CRC fits them, the usual case.
  const auto compare = [&](auto value) {
    unsigned differ = 0;
    for (std::size_t i = 0; i < units; ++i) {
      const std::size_t shift = model.refout ? 8 * i : 8 * (units - 1 - i);
      const auto byte = static_cast<std::uint8_t>(value >> shift);
      differ |= sent[i] ^ byte;
      std::memcpy(check.wantDigits.data() + 2 * i, kHexPairText[byte].data(), 2);
    }
    check.wantSize = static_cast<std::uint8_t>(2 * units);
    return differ == 0;
  };
  return units <= 8 ? compare(static_cast<std::uint64_t>(crc)) : compare(crc);
}

// The preamble (00 bytes) and sync code B2 4D that lead a FeliCa frame
// where a capture keeps them: how many bytes they take, 0 when absent.
std::size_t FelicaSync(std::span<const std::uint8_t> bytes) {
  std::size_t zeros = 0;
  while (zeros < bytes.size() && bytes[zeros] == 0x00) ++zeros;
  if (zeros + 1 < bytes.size() && bytes[zeros] == 0xB2 && bytes[zeros + 1] == 0x4D) {
    return zeros + 2;
  }
  return 0;
}

// Each byte of the word with its bits in reverse order: a stored parity
// byte's bit 7-j moved to bit j, eight bytes at once.
std::uint64_t ReverseBitsOfBytes(std::uint64_t x) {
  x = ((x >> 1) & 0x5555555555555555u) | ((x & 0x5555555555555555u) << 1);
  x = ((x >> 2) & 0x3333333333333333u) | ((x & 0x3333333333333333u) << 2);
  return ((x >> 4) & 0x0F0F0F0F0F0F0F0Fu) | ((x & 0x0F0F0F0F0F0F0F0Fu) << 4);
}

// Four bytes at p in one word, the first lowest.
std::uint32_t Load4(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
         std::uint32_t{p[3]} << 24;
}

// The n bytes at p (1 to 8) in one word, the first lowest: from four on,
// two loads of four that overlap (the bytes they share agree), else the
// first, middle and last byte, which cover all of up to three.
std::uint64_t LoadUpTo8(const std::uint8_t* p, std::size_t n) {
  if (n >= 4) return Load4(p) | std::uint64_t{Load4(p + n - 4)} << (8 * (n - 4));
  return std::uint64_t{p[0]} | std::uint64_t{p[n / 2]} << (8 * (n / 2)) |
         std::uint64_t{p[n - 1]} << (8 * (n - 1));
}

// The bytes of a whole-byte frame whose stored parity bit is not odd
// parity: the bit after byte 8i+j is bit 7-j of parity byte i. Taken 64
// bytes at a time: their parities at once, the stored bits gathered in the
// same order, compared in one word; a right frame finds nothing to list.
void StoredParityErrors(const TraceFrame& frame, std::vector<std::uint32_t>& errors) {
  const std::size_t n = frame.bytes.size();
  // Bytes whose parity bit is stored (a trace may hold fewer parity bytes).
  const std::size_t checked = std::min(n, 8 * frame.parity.size());
  for (std::size_t base = 0; base < checked; base += 64) {
    const std::size_t count = std::min<std::size_t>(64, checked - base);
    const std::uint64_t stored =
        ReverseBitsOfBytes(LoadUpTo8(frame.parity.data() + base / 8, (count + 7) / 8));
    const std::uint64_t valid = count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
    std::uint64_t wrong = (~OddOnes(frame.bytes.data() + base, count) ^ stored) & valid;
    for (; wrong != 0; wrong &= wrong - 1) {
      errors.push_back(
          static_cast<std::uint32_t>(base + static_cast<std::size_t>(std::countr_zero(wrong))));
    }
  }
}

void AddBcc(std::span<const std::uint8_t> bytes, std::size_t at, FrameVerdict& verdict) {
  CheckResult& check = verdict.checks.emplace_back();
  check.kind = CheckKind::Bcc;
  // The BCC is the XOR-8 checksum of the four bytes before it.
  const auto want =
      static_cast<std::uint8_t>(AlgorithmValue(Algorithm::kXor8, bytes.subspan(at - 4, 4)));
  check.ok = bytes[at] == want;
  check.wantSize = 0;
  AddWantByte(check, want);
}

}  // namespace

bool FrameVerdict::WrongCheck() const {
  for (const CheckResult& check : checks) {
    if (!check.ok) return true;
  }
  return false;
}

void FrameVerdict::Clear() {
  kind = VerdictKind::Unknown;
  frameKind = {};
  named = false;
  checks.clear();
  parityErrors.clear();
  elsewhere = {};
}

namespace {

// Gives the verdict's text piece by piece to put, in order: the one
// wording behind its writing in place and its appending.
template <typename Put>
void EmitVerdictText(const FrameVerdict& verdict, TraceDirection direction, Put&& put) {
  switch (verdict.kind) {
    case VerdictKind::None:
      put("none");
      return;
    case VerdictKind::Encrypted:
      put("encrypted");
      return;
    case VerdictKind::Unknown:
      if (verdict.elsewhere.empty()) {
        put("unknown (no CRC found on ");
      } else {
        put("unknown (");
        put(verdict.elsewhere);
        put(" found on other ");
      }
      put(DirectionName(direction));
      put(" frames)");
      return;
    case VerdictKind::Checked:
      break;
  }
  bool first = true;
  for (const CheckResult& check : verdict.checks) {
    if (!first) put("; ");
    first = false;
    if (check.kind == CheckKind::Crc) {
      put(check.ok ? std::string_view("crc ok ") : std::string_view("crc wrong "));
      put(check.model);
    } else {
      put(check.ok ? std::string_view("bcc ok") : std::string_view("bcc wrong"));
    }
    if (!check.ok) {
      put(" (want ");
      put(check.Want());
      put(")");
    }
  }
}

}  // namespace

std::string VerdictText(const FrameVerdict& verdict, TraceDirection direction) {
  std::string text;
  AppendVerdictText(text, verdict, direction);
  return text;
}

void AppendVerdictText(std::string& out, const FrameVerdict& verdict, TraceDirection direction) {
  EmitVerdictText(verdict, direction, [&](std::string_view piece) { out += piece; });
}

char* WriteVerdictText(char* p, const FrameVerdict& verdict, TraceDirection direction) {
  // Most frames of a capture carry one right CRC: "crc ok MODEL" at once.
  if (verdict.kind == VerdictKind::Checked && verdict.checks.size() == 1 && verdict.checks[0].ok &&
      verdict.checks[0].kind == CheckKind::Crc) {
    const std::string_view model = verdict.checks[0].model;
    std::memcpy(p, "crc ok ", 7);
    std::memcpy(p + 7, model.data(), model.size());
    return p + 7 + model.size();
  }
  EmitVerdictText(verdict, direction, [&](std::string_view piece) {
    std::memcpy(p, piece.data(), piece.size());
    p += piece.size();
  });
  return p;
}

void FrameUnits(const TraceFrame& frame, bool bits, bool countInParity,
                std::vector<std::uint8_t>& out) {
  if (!bits) {
    out.assign(frame.bytes.begin(), frame.bytes.end());
    return;
  }
  const std::size_t count = FrameBitCount(frame, countInParity);
  out.resize(count);
  // Whole bytes eight bits at a time, from a table; the last byte's bits
  // one by one.
  const std::size_t whole = count / 8;
  for (std::size_t i = 0; i < whole; ++i) {
    std::memcpy(out.data() + 8 * i, kByteBits[frame.bytes[i]].data(), 8);
  }
  for (std::size_t i = 8 * whole; i < count; ++i) {
    out[i] = (frame.bytes[i / 8] >> (7 - i % 8)) & 1u;
  }
}

bool CheckTrailingCrc(const CrcEngine& engine, std::span<const std::uint8_t> units,
                      std::size_t skip, bool bits, CheckResult& result) {
  return CheckTrailingCrc(engine, engine.Start(), units, skip, bits, result);
}

bool CheckTrailingCrc(const CrcEngine& engine, CrcValue start, std::span<const std::uint8_t> units,
                      std::size_t skip, bool bits, CheckResult& result) {
  const CrcModel& model = engine.Model();
  const std::size_t crcUnits = CrcUnits(model, bits);
  if (crcUnits == 0 || units.size() < skip + crcUnits) return false;
  const std::span<const std::uint8_t> data = units.subspan(skip, units.size() - skip - crcUnits);
  const CrcValue crc =
      bits ? DataCrc(engine, start, data, bits) : engine.Finish(engine.Update(start, data));
  result.kind = CheckKind::Crc;
  result.model = model.name;
  if (bits) {
    result.ok = ReadSent(model, units.last(crcUnits), bits) == crc;
    WantValue(model, crc, result);
  } else {
    result.ok = SentAsWire(model, crc, units.last(crcUnits), result);
  }
  return true;
}

ProtocolJudge::ProtocolJudge(const TraceProtocol& protocol)
    : protocol_(protocol),
      rules_(protocol),
      engine_(protocol.model),
      start_(engine_.Start()),
      crcUnits_(CrcUnits(protocol.model, protocol.bits)) {
  for (const TraceRule& rule : protocol.rules) {
    if (rule.model.empty()) continue;
    bool known = false;
    for (const auto& entry : ruleEngines_) known = known || entry.first == rule.model;
    if (!known) ruleEngines_.emplace_back(rule.model, CrcEngine(*FindCrcModel(rule.model)));
  }
}

const CrcEngine& ProtocolJudge::EngineOf(const TraceRule& rule) const {
  if (rule.model.empty()) return engine_;
  for (const auto& entry : ruleEngines_) {
    if (entry.first == rule.model) return entry.second;
  }
  return engine_;
}

void ProtocolJudge::Reset() {
  phase_ = Phase::Plain;
  before_ = {};
}

void ProtocolJudge::Judge(const TraceFrame& frame, FrameVerdict& verdict) {
  verdict.Clear();
  const bool bits = protocol_.bits;
  if (bits) FrameUnits(frame, bits, protocol_.countInParity, bits_);
  const std::span<const std::uint8_t> units =
      bits ? std::span<const std::uint8_t>(bits_) : std::span<const std::uint8_t>(frame.bytes);
  if (units.empty()) {
    verdict.kind = VerdictKind::None;
    before_ = {};
    return;
  }
  const std::size_t sync = protocol_.felicaSync ? FelicaSync(frame.bytes) : 0;
  const std::span<const std::uint8_t> lead =
      std::span<const std::uint8_t>(frame.bytes).subspan(bits ? 0 : sync);
  const bool shortFrame =
      !bits && (frame.lastBits != 0 || (protocol_.shortSingleBytes && units.size() == 1));
  const std::size_t crcUnits = crcUnits_;
  RuleInput input{.direction = frame.direction,
                  .units = units.size() - sync,
                  .lead = lead,
                  .shortFrame = shortFrame,
                  .phase = phase_,
                  .before = beforeDirection_ != frame.direction ? before_ : std::string_view{},
                  .lengthLed = !lead.empty() && lead[0] + crcUnits == units.size() - sync};
  const TraceRule* rule = rules_.Match(input);
  before_ = rule != nullptr ? rule->kind : std::string_view{};
  beforeDirection_ = frame.direction;
  if (rule == nullptr) return;  // unknown
  verdict.frameKind = rule->kind;
  verdict.named = rule->command;
  if (rule->next != Phase::Any) phase_ = rule->next;
  if (rule->carries == Carries::Encrypted) {
    verdict.kind = VerdictKind::Encrypted;
    return;
  }
  if (protocol_.oddParity && !shortFrame && frame.storedParity) {
    StoredParityErrors(frame, verdict.parityErrors);
  }
  if (!frame.markedParity.empty()) {
    verdict.parityErrors.insert(verdict.parityErrors.end(), frame.markedParity.begin(),
                                frame.markedParity.end());
  }
  if (rule->carries == Carries::None) {
    verdict.kind = VerdictKind::None;
    return;
  }
  if (!bits && frame.lastBits != 0) return;  // a check on a partial byte: unknown
  const std::size_t skip = sync + rule->skip;
  const CrcEngine& engine = rule->model.empty() ? engine_ : EngineOf(*rule);
  if (rule->carries == Carries::Bcc) {
    if (units.size() < skip + 5) return;
    AddBcc(units, units.size() - 1, verdict);
    verdict.kind = VerdictKind::Checked;
    return;
  }
  if (rule->carries == Carries::BccCrc) {
    if (units.size() < skip + 5 + crcUnits) return;
    AddBcc(units, units.size() - 1 - crcUnits, verdict);
  }
  CheckResult& crc = verdict.checks.emplace_back();
  // A byte frame's own CRC, the usual case, without the general path's call.
  if (!bits && &engine == &engine_ && units.size() >= skip + crcUnits && crcUnits != 0) {
    const CrcModel& model = protocol_.model;
    const std::span<const std::uint8_t> data = units.subspan(skip, units.size() - skip - crcUnits);
    crc.kind = CheckKind::Crc;
    crc.model = model.name;
    crc.ok =
        SentAsWire(model, engine_.Finish(engine_.Update(start_, data)), units.last(crcUnits), crc);
    verdict.kind = VerdictKind::Checked;
    return;
  }
  const CrcValue start = &engine == &engine_ ? start_ : engine.Start();
  if (!CheckTrailingCrc(engine, start, units, skip, bits, crc)) {
    verdict.checks.clear();
    return;
  }
  verdict.kind = VerdictKind::Checked;
}

ModelJudge::ModelJudge(const CrcModel& model, std::string name, bool bits, bool sure)
    : engine_(model),
      name_(name.empty() ? std::string(model.name) : std::move(name)),
      bits_(bits),
      sure_(sure) {}

void ModelJudge::Judge(const TraceFrame& frame, FrameVerdict& verdict) {
  verdict.Clear();
  if (bits_) FrameUnits(frame, bits_, false, scratch_);
  const std::span<const std::uint8_t> units =
      bits_ ? std::span<const std::uint8_t>(scratch_) : std::span<const std::uint8_t>(frame.bytes);
  if (units.empty()) {
    verdict.kind = VerdictKind::None;
    return;
  }
  verdict.parityErrors.assign(frame.markedParity.begin(), frame.markedParity.end());
  if (!bits_ && frame.lastBits != 0) return;
  CheckResult crc;
  if (!CheckTrailingCrc(engine_, units, 0, bits_, crc)) return;
  if (!crc.ok && !sure_) return;
  crc.model = name_;
  verdict.checks.push_back(std::move(crc));
  verdict.kind = VerdictKind::Checked;
}

}  // namespace vantrel
