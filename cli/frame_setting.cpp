#include "frame_setting.h"

#include "engine/ascii_text.h"

#include <algorithm>

namespace vantrel::cli {
namespace {

constexpr std::string_view kVariantNames[] = {"reverse-crc16", "reverse-ccitt", "forward-ccitt",
                                              "forward-crc16"};

}  // namespace

std::string_view VariantName(WindowVariant variant) {
  return kVariantNames[static_cast<std::size_t>(variant)];
}

std::optional<WindowVariant> VariantNamed(std::string_view name) {
  for (WindowVariant variant : kWindowVariants) {
    if (EqualsIgnoringCase(VariantName(variant), name)) {
      return variant;
    }
  }
  return std::nullopt;
}

FrameSetting SettingOf(const Candidate& candidate, bool bitEntry) {
  FrameSetting setting;
  setting.window = candidate.window;
  setting.model = candidate.model;
  setting.bitEntry = bitEntry;
  if (candidate.window) setting.protocol = ProtocolFor(*candidate.window, bitEntry);
  return setting;
}

std::optional<FrameSetting> WindowFrameSetting(const WindowSetting& window, bool bitEntry,
                                               std::string& error) {
  if (bitEntry && IsReverse(window.variant)) {
    error = "the " + std::string(VariantCaption(window.variant)) +
            " result has no bit frame: in bit entry the window feeds each typed bit to the "
            "reverse variants as a whole byte";
    return std::nullopt;
  }
  return SettingOf({window, WindowSettingModel(window)}, bitEntry);
}

std::optional<FrameSetting> ModelFrameSetting(const CrcModel& model, bool bitEntry,
                                              std::string& error) {
  if (CrcUnits(model, bitEntry) == 0) {
    error = (model.name.empty() ? std::string("the model") : std::string(model.name)) + " is " +
            std::to_string(model.width) +
            " bits wide: its CRC is not whole bytes, so only a bit frame (--bits) carries it";
    return std::nullopt;
  }
  FrameSetting setting;
  setting.model = model;
  setting.bitEntry = bitEntry;
  return setting;
}

}  // namespace vantrel::cli
