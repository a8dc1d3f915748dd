// One entry computed as the window computes it: a fresh calculation state,
// the chosen boxes ticked, one click on "Calculate".
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/refusal.h"
#include "window_boxes.h"

namespace vantrel::cli {

struct VariantResult {
  const WindowVariantFacts* variant = nullptr;
  std::string text;             // the result text, e.g. "3DBB"
  std::string reg;              // the register in the variant's reading, e.g. "BB3D"
  const char* model = nullptr;  // catalogue name, or nullptr
};

struct EntryOutcome {
  std::optional<Refusal> refusal;        // set when the entry was refused
  std::array<VariantResult, 4> results;  // in the window's order, when not refused
};

// Calculates the entry as the window does, with the given boxes ticked.
EntryOutcome CalculateAsTheWindow(const std::u16string& entry, const WindowBoxes& boxes);

// The register value behind a result text: a reverse result shows the low
// byte first ("3DBB" for 0xBB3D), a forward result shows the value itself.
std::string RegisterFromText(const std::string& text, bool reflected);

}  // namespace vantrel::cli
