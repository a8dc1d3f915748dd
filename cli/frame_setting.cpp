/*
 * Builds a FrameSetting from a window setting, a model or an algorithm, and runs the check it
 * describes. The window and algorithm builders give nothing and fill error where bit entry has no
 * frame for them. SettingCheck prepares its calculators once; then Value computes over the data,
 * Sent lays a value out in sending order, and Match compares that with the units received.
 */
#include "frame_setting.h"

#include "engine/ascii_text.h"

#include <algorithm>

namespace vantrel::cli {
namespace {

// Indexed by the numeric value of WindowVariant, so the names must stay in that order.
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
  setting.algorithm = candidate.algorithm;
  setting.bitEntry = bitEntry;
  // The protocol is looked up from the window setting and the entry mode together; a candidate
  // with no window setting keeps the default.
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
                                              std::string& /*error*/) {
  FrameSetting setting;
  setting.model = model;
  setting.bitEntry = bitEntry;
  return setting;
}

std::optional<FrameSetting> AlgorithmFrameSetting(const AlgorithmModel& algorithm, bool bitEntry,
                                                  std::string& error) {
  if (bitEntry) {
    error = std::string(algorithm.name) + " adds bytes: only a byte frame carries it, not --bits";
    return std::nullopt;
  }
  FrameSetting setting;
  // Only the address is kept, so the algorithm must outlive the setting.
  setting.algorithm = &algorithm;
  return setting;
}

std::size_t FrameSetting::Units() const {
  return bitEntry ? static_cast<std::size_t>(Width()) : SentByteCount(Width());
}

SettingCheck::SettingCheck(const FrameSetting& setting) : setting_(setting) {
  // An algorithm leaves engine_ empty, which is how Value knows to use sum_. A model fills both:
  // Value runs the engine from start_, while Sent asks sum_ for the bytes.
  if (setting.algorithm) {
    sum_.emplace(*setting.algorithm);
  } else {
    engine_.emplace(setting.model);
    sum_.emplace(setting.model);
    start_ = engine_->Start();
  }
}

CrcValue SettingCheck::Value(std::span<const std::uint8_t> data) const {
  if (!engine_) return sum_->Compute(data);
  return DataCrc(*engine_, start_, data, setting_.bitEntry);
}

std::vector<std::uint8_t> SettingCheck::Sent(CrcValue value) const {
  if (!setting_.bitEntry) return sum_->Sent(value, setting_.sent);
  // Bits: least significant first in the model's order when refout is set.
  std::vector<std::uint8_t> bits = SentBits(setting_.model, value);
  // The bits are turned round only when an order was asked for and differs from the model's own:
  // 1, 0, 1, 1 then becomes 1, 1, 0, 1. With no order set they stay as SentBits gives them.
  if (setting_.sent && *setting_.sent != NaturalOrder(setting_.model)) {
    std::reverse(bits.begin(), bits.end());
  }
  return bits;
}

FrameMatch SettingCheck::Match(std::span<const std::uint8_t> sent, CrcValue value) const {
  return CompareSent(sent, Sent(value), setting_.bitEntry);
}

std::optional<SentOrder> SentOrderNamed(std::string_view name) {
  if (EqualsIgnoringCase(name, "lsb-first")) return SentOrder::kLsbFirst;
  if (EqualsIgnoringCase(name, "msb-first")) return SentOrder::kMsbFirst;
  return std::nullopt;
}

std::string_view SentOrderName(SentOrder order) {
  return order == SentOrder::kLsbFirst ? "lsb-first" : "msb-first";
}

}  // namespace vantrel::cli
