// The setting that append and check use: one of the window's results
// (by variant or by a protocol of the Notes panel) or a CRC model, in byte
// or bit entry.
#pragma once

#include <optional>
#include <string>

#include "engine/frames/frame_match.h"
#include "engine/frames/protocols.h"
#include "engine/frames/window_models.h"

namespace vantrel::cli {

struct FrameSetting {
  std::optional<WindowSetting> window;  // set for the window's settings
  const Protocol* protocol = nullptr;   // the Notes line it is, if any
  CrcModel model;                       // what it computes
  bool bitEntry = false;
};

// A tried candidate as a setting, named by the first Notes line that names
// it in this entry mode.
FrameSetting SettingOf(const Candidate& candidate, bool bitEntry);

// One of the window's settings; nullopt with a reason when the variant is
// a reverse one in bit entry, whose CRC no bit frame carries.
std::optional<FrameSetting> WindowFrameSetting(const WindowSetting& setting, bool bitEntry,
                                               std::string& error);

// A model as a setting; nullopt with a reason when a byte frame cannot
// carry its CRC (the width is not whole bytes).
std::optional<FrameSetting> ModelFrameSetting(const CrcModel& model, bool bitEntry,
                                              std::string& error);

// "reverse-crc16", "reverse-ccitt", "forward-ccitt" or "forward-crc16",
// without regard to case.
std::optional<WindowVariant> VariantNamed(std::string_view name);
std::string_view VariantName(WindowVariant variant);

}  // namespace vantrel::cli
