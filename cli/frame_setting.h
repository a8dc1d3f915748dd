// The setting that append and check use: one of the window's results
// (by variant or by a protocol of the Notes panel) or a CRC model, in byte
// or bit entry.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/frames/frame_match.h"
#include "engine/frames/protocols.h"
#include "engine/frames/window_models.h"

namespace vantrel::cli {

struct FrameSetting {
  std::optional<WindowSetting> window;        // set for the window's settings
  const Protocol* protocol = nullptr;         // the Notes line it is, if any
  CrcModel model;                             // what it computes (empty for an algorithm)
  const AlgorithmModel* algorithm = nullptr;  // an algorithm beside the CRCs (byte entry)
  std::optional<SentOrder> sent;              // --sent: the check's order, else its own
  bool bitEntry = false;

  int Width() const { return algorithm ? algorithm->width : model.width; }
  // Units the check takes after the frame: ceil(width / 8) bytes, or width
  // bits in bit entry.
  std::size_t Units() const;
};

// Computes a setting's check value over frames and sends it: a CRC in its
// model's order (or --sent), an algorithm most significant byte first (or
// --sent), right-aligned in whole bytes; in bit entry the CRC's bits.
class SettingCheck {
 public:
  explicit SettingCheck(const FrameSetting& setting);

  // The value over the data (bytes, or bits in bit entry).
  CrcValue Value(std::span<const std::uint8_t> data) const;
  // The value as sent after the data.
  std::vector<std::uint8_t> Sent(CrcValue value) const;
  // Whether the sent units carry the value: Exact, Swapped (its bytes the
  // other way round, two or more bytes), or None.
  FrameMatch Match(std::span<const std::uint8_t> sent, CrcValue value) const;

 private:
  const FrameSetting& setting_;
  std::optional<CrcEngine> engine_;
  std::optional<Checksum> sum_;
  CrcValue start_ = 0;
};

// "lsb-first" or "msb-first", in any case.
std::optional<SentOrder> SentOrderNamed(std::string_view name);
std::string_view SentOrderName(SentOrder order);

// A tried candidate as a setting, named by the first Notes line that names
// it in this entry mode.
FrameSetting SettingOf(const Candidate& candidate, bool bitEntry);

// One of the window's settings; nullopt with a reason when the variant is
// a reverse one in bit entry, whose CRC no bit frame carries.
std::optional<FrameSetting> WindowFrameSetting(const WindowSetting& setting, bool bitEntry,
                                               std::string& error);

// An algorithm as a setting; nullopt with a reason in bit entry, since
// the algorithms add bytes.
std::optional<FrameSetting> AlgorithmFrameSetting(const AlgorithmModel& algorithm, bool bitEntry,
                                                  std::string& error);

// A model as a setting: its CRC travels right-aligned in whole bytes after
// a byte frame, whatever its width.
std::optional<FrameSetting> ModelFrameSetting(const CrcModel& model, bool bitEntry,
                                              std::string& error);

// "reverse-crc16", "reverse-ccitt", "forward-ccitt" or "forward-crc16",
// without regard to case.
std::optional<WindowVariant> VariantNamed(std::string_view name);
std::string_view VariantName(WindowVariant variant);

}  // namespace vantrel::cli
