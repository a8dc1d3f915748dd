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

// Position of an index inside items_, or throws when it is out of bounds.
std::size_t TextList::Offset(Int16 index) const {
  if (index < lower_ || index > upper_) throw std::out_of_range("TextList index out of bounds");
  return static_cast<std::size_t>(index - lower_);
}

Text& TextList::operator()(Int16 index) { return items_[Offset(index)]; }
const Text& TextList::operator()(Int16 index) const { return items_[Offset(index)]; }

}  // namespace vantrel
