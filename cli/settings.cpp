/*
 * Turns the tool's start boxes into the engine's values, whose captions it reuses.
 */
#include "settings.h"

namespace vantrel::cli {

WindowStart ToWindowStart(Start start) {
  switch (start) {
    case Start::Zero:
      return WindowStart::Zero;
    case Start::Ones:
      return WindowStart::Ones;
    case Start::Preset3791:
      return WindowStart::Preset3791;
  }
  // Reached only by a value outside the enumerators.
  return WindowStart::Zero;
}

const char* StartCaption(Start start) { return StartCaption(ToWindowStart(start)).data(); }

}  // namespace vantrel::cli
