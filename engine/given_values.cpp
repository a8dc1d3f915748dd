#include "given_values.h"

namespace vantrel {

// startBox 1, 2 or 3 ticks "0000h", "FFFFh" or "3791h"; any other value
// ticks none of them.
GivenValues::GivenValues(Text entryText, bool byteEntry, int startBox, bool oneComp)
    : entry(std::move(entryText)) {
  if (startBox >= 1 && startBox <= 3) boxes[static_cast<std::size_t>(startBox - 1)] = 1;
  boxes[static_cast<std::size_t>(TickBox::SValue5)] = byteEntry ? 1 : 0;
  boxes[static_cast<std::size_t>(TickBox::OneComp)] = oneComp ? 1 : 0;
}

void GivenValues::SetResultCaption(ResultLabel label, const Text& caption) {
  results[static_cast<std::size_t>(label)] = caption;
}

void GivenValues::RunRefused(const Refusal& why) {
  lastRefusal = why;
  ++refusals;
}

}  // namespace vantrel
