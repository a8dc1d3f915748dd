// The option boxes of the window that one invocation of the four-result
// forms ticks: "Bit Entry", a start value box and "1's Compliment".
#pragma once

#include "engine/frames/window_models.h"

namespace vantrel::cli {

struct WindowBoxes {
  bool bitEntry = false;  // "Bit Entry" instead of "Byte Entry"
  WindowStart start = WindowStart::Zero;
  bool complement = false;  // "1's Compliment"
};

}  // namespace vantrel::cli
