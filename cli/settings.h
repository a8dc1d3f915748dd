// The option boxes one run of the tool ticks, and the four variants in the
// order the window shows them.
#pragma once

#include <array>
#include <cstdint>

#include "engine/frames/window_models.h"
#include "engine/window_access.h"

namespace vantrel::cli {

// Start value boxes: 1 "0000h", 2 "FFFFh", 3 "3791h".
enum class Start { Zero = 1, Ones = 2, Preset3791 = 3 };

struct Settings {
  bool bitEntry = false;  // "Bit Entry" instead of "Byte Entry"
  Start start = Start::Zero;
  bool complement = false;  // "1's Compliment"
};

// The engine's name for a start value box.
WindowStart ToWindowStart(Start start);

// Caption of a start value box: "0000h", "FFFFh" or "3791h".
const char* StartCaption(Start start);

// One of the four results, with its standard CRC parameters.
struct Variant {
  ResultLabel label;
  const char* name;    // as the window shows it beside the result
  std::uint16_t poly;  // unreflected polynomial
  bool reflected;      // right-shifting: the result text shows the low byte first
};

inline constexpr std::array<Variant, 4> kVariants{{
    {ResultLabel::CheckSum1, "Reverse CRC-16", 0x8005, true},
    {ResultLabel::Checksum2, "Reverse CCITT", 0x1021, true},
    {ResultLabel::Checksum3, "Forward CCITT", 0x1021, false},
    {ResultLabel::Checksum4, "Forward CRC-16", 0x8005, false},
}};

}  // namespace vantrel::cli
