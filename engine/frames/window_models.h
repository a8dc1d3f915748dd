// The window's four results as CRC models: each of the 24 byte entry
// settings (variant, start value, complement) is one model in the
// catalogue's parameter form.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/crc/crc_model.h"

namespace vantrel {

// The four results in the window's order.
enum class WindowVariant { ReverseCrc16, ReverseCcitt, ForwardCcitt, ForwardCrc16 };

inline constexpr std::array<WindowVariant, 4> kWindowVariants{
    WindowVariant::ReverseCrc16, WindowVariant::ReverseCcitt, WindowVariant::ForwardCcitt,
    WindowVariant::ForwardCrc16};

// What the window and the command line know of each result: the caption
// beside it, its name on the command line, its polynomial (unreflected)
// and whether it shifts right (its result text shows the low byte first).
struct WindowVariantFacts {
  WindowVariant variant;
  std::string_view caption;  // "Reverse CRC-16"
  std::string_view name;     // "reverse-crc16"
  std::uint16_t poly;
  bool reflected;
};

inline constexpr std::array<WindowVariantFacts, 4> kWindowVariantFacts{{
    {WindowVariant::ReverseCrc16, "Reverse CRC-16", "reverse-crc16", 0x8005, true},
    {WindowVariant::ReverseCcitt, "Reverse CCITT", "reverse-ccitt", 0x1021, true},
    {WindowVariant::ForwardCcitt, "Forward CCITT", "forward-ccitt", 0x1021, false},
    {WindowVariant::ForwardCrc16, "Forward CRC-16", "forward-crc16", 0x8005, false},
}};

static_assert([] {
  for (std::size_t i = 0; i < kWindowVariantFacts.size(); ++i) {
    if (kWindowVariantFacts[i].variant != kWindowVariants[i]) return false;
  }
  return true;
}());

// The row of kWindowVariantFacts for a variant.
constexpr const WindowVariantFacts& FactsOf(WindowVariant variant) {
  return kWindowVariantFacts[static_cast<std::size_t>(variant)];
}

// The start value boxes "0000h", "FFFFh" and "3791h".
enum class WindowStart { Zero, Ones, Preset3791 };

inline constexpr std::array<WindowStart, 3> kWindowStarts{WindowStart::Zero, WindowStart::Ones,
                                                          WindowStart::Preset3791};

// One result of the window under one choice of start value and complement.
struct WindowSetting {
  WindowVariant variant = WindowVariant::ReverseCrc16;
  WindowStart start = WindowStart::Zero;
  bool complement = false;
};

// The box's number among the start value boxes, 1 to 3, as the window's
// record counts them.
constexpr int StartBox(WindowStart start) { return static_cast<int>(start) + 1; }

// The result label's caption: "Reverse CRC-16", "Reverse CCITT", ...
std::string_view VariantCaption(WindowVariant variant);

// The start value box's caption: "0000h", "FFFFh" or "3791h".
std::string_view StartCaption(WindowStart start);

// True for the two right-shifting variants, whose result text shows the
// register's low byte first.
bool IsReverse(WindowVariant variant);

// The model a setting computes over the bytes of a byte entry: poly 0x8005
// or 0x1021, reflected for the reverse variants; init 0x0000, 0xFFFF or
// 0x89EC (the "3791h" preset in every variant); xorout 0xFFFF with the
// complement. Name and aliases are those of the equal catalogue model, or
// empty. The forward variants compute the same model over a bit entry's
// bits.
CrcModel WindowSettingModel(const WindowSetting& setting);

}  // namespace vantrel
