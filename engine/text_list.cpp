#include "text_list.h"

#include <stdexcept>

namespace vantrel {

// Reuses the storage of the old list but leaves every element empty.
void TextList::Create(Int16 lower, Int16 upper) {
  lower_ = lower;
  upper_ = upper;
  items_.clear();
  if (upper >= lower) items_.resize(static_cast<std::size_t>(upper - lower) + 1);
}

void TextList::OutOfBounds() { throw std::out_of_range("TextList index out of bounds"); }

}  // namespace vantrel
