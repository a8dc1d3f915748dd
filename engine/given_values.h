// A window access served by plain values: the entry text and five tick
// states are handed in, the four result captions and refusals collected.
// Used by the tests and the command-line tool.
#pragma once

#include <array>
#include <optional>

#include "window_access.h"

namespace vantrel {

class GivenValues : public WindowAccess {
 public:
  GivenValues() = default;
  GivenValues(Text entry, bool byteEntry, int startBox, bool oneComp);

  Text EntryText() const override { return entry; }
  Int16 BoxValue(TickBox box) const override { return boxes[static_cast<std::size_t>(box)]; }
  void SetResultCaption(ResultLabel label, const Text& caption) override;
  void RunRefused(const Refusal& why) override;

  // Caption of one result label.
  const Text& Result(ResultLabel label) const { return results[static_cast<std::size_t>(label)]; }

  Text entry;
  // Values of SValue1, SValue2, SValue3, SValue5 and OneComp, in TickBox order.
  std::array<Int16, 5> boxes{};
  std::array<Text, 4> results;
  std::optional<Refusal> lastRefusal;
  int refusals = 0;
};

}  // namespace vantrel
