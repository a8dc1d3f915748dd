// The verdict on one frame of a capture: each check it carries (a CRC, a
// BCC) right or wrong, or that it carries none, is enciphered, or that
// nothing fits; and its bytes whose parity bit is wrong.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/crc/crc_engine.h"
#include "trace_frame.h"
#include "trace_protocols.h"

namespace vantrel {

enum class CheckKind : std::uint8_t { Crc, Bcc };

struct CheckResult {
  CheckKind kind = CheckKind::Crc;
  std::string_view model;  // the CRC's name; empty for a BCC
  bool ok = false;
  // The check as it should be, in upper-case hex: a byte frame's CRC bytes
  // in wire order, a bit frame's CRC value, the BCC byte.
  static constexpr std::size_t kWantDigits = 2 * ((kMaxCrcWidth + 7) / 8);
  std::array<char, kWantDigits> wantDigits{};
  std::uint8_t wantSize = 0;

  std::string_view Want() const { return {wantDigits.data(), wantSize}; }
};

enum class VerdictKind : std::uint8_t { Checked, None, Encrypted, Unknown };

struct FrameVerdict {
  VerdictKind kind = VerdictKind::Unknown;
  std::string_view frameKind;  // the kind the protocol gives the frame, or empty
  bool named = false;          // a command or answer the protocol names
  std::vector<CheckResult> checks;
  std::vector<std::uint32_t> parityErrors;  // indices of the bytes whose parity is wrong
  // For an unknown frame: the CRC found on other frames of its direction,
  // or empty when none was.
  std::string_view elsewhere;

  bool WrongCheck() const;
  bool Wrong() const { return WrongCheck() || !parityErrors.empty(); }
  void Clear();
};

// "crc ok MODEL", "crc wrong MODEL (want XXXX)", "bcc ok", "bcc wrong (want
// XX)" joined by "; "; or "none", "encrypted", "unknown (...)".
std::string VerdictText(const FrameVerdict& verdict, TraceDirection direction);

// The same, appended to out.
void AppendVerdictText(std::string& out, const FrameVerdict& verdict, TraceDirection direction);

// The same text written at p, which has room for it; returns its end.
char* WriteVerdictText(char* p, const FrameVerdict& verdict, TraceDirection direction);

// Gives verdicts on the frames of one capture, in order.
class FrameJudge {
 public:
  virtual ~FrameJudge() = default;
  virtual void Judge(const TraceFrame& frame, FrameVerdict& verdict) = 0;
  // Back to the state before the first frame.
  virtual void Reset() {}
};

// A protocol's rules: the first rule that matches gives what the frame
// carries; the state (phase, the frame before) carries on between frames.
class ProtocolJudge final : public FrameJudge {
 public:
  explicit ProtocolJudge(const TraceProtocol& protocol);
  void Judge(const TraceFrame& frame, FrameVerdict& verdict) override;
  void Reset() override;
  const TraceProtocol& Protocol() const { return protocol_; }

 private:
  const CrcEngine& EngineOf(const TraceRule& rule) const;

  const TraceProtocol& protocol_;
  RuleIndex rules_;
  CrcEngine engine_;
  CrcValue start_;
  std::size_t crcUnits_;  // units the protocol's own CRC takes
  std::vector<std::pair<std::string_view, CrcEngine>> ruleEngines_;  // rules with their own CRC
  Phase phase_ = Phase::Plain;
  std::string_view before_;
  TraceDirection beforeDirection_ = TraceDirection::Reader;
  std::vector<std::uint8_t> bits_;
};

// One CRC on every frame. When sure (the user named it), a frame whose CRC
// does not fit is wrong; else (a model found by fitting) it is unknown.
class ModelJudge : public FrameJudge {
 public:
  // name: what the verdicts call the CRC (the model's own name when empty).
  ModelJudge(const CrcModel& model, std::string name, bool bits, bool sure);
  void Judge(const TraceFrame& frame, FrameVerdict& verdict) override;

 private:
  CrcEngine engine_;
  std::string name_;
  bool bits_;
  bool sure_;
  std::vector<std::uint8_t> scratch_;
};

// The frame's units for a protocol: its bytes, or its bits (0 or 1) one a
// unit, most significant first.
void FrameUnits(const TraceFrame& frame, bool bits, bool countInParity,
                std::vector<std::uint8_t>& out);

// Compares the trailing CRC of units[skip..] with the CRC of the units
// before it; false when the frame is too short to carry it.
bool CheckTrailingCrc(const CrcEngine& engine, std::span<const std::uint8_t> units,
                      std::size_t skip, bool bits, CheckResult& result);

// The same from the engine's start register, taken once for many frames.
bool CheckTrailingCrc(const CrcEngine& engine, CrcValue start, std::span<const std::uint8_t> units,
                      std::size_t skip, bool bits, CheckResult& result);

}  // namespace vantrel
