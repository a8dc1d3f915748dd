// A list of texts whose index bounds are fixed when it is created.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantrel {

using Int16 = std::int16_t;
using Text = std::u16string;

// Creating the list discards every old element; each new element is the
// empty text. Indexing outside the bounds throws std::out_of_range.
class TextList {
 public:
  // Makes the list anew with the index bounds lower to upper.
  void Create(Int16 lower, Int16 upper);

  Text& operator()(Int16 index) { return items_[Offset(index)]; }
  const Text& operator()(Int16 index) const { return items_[Offset(index)]; }

  Int16 Lower() const { return lower_; }
  Int16 Upper() const { return upper_; }
  // Number of elements; 0 before the first Create.
  std::size_t Size() const { return items_.size(); }

 private:
  std::size_t Offset(Int16 index) const {
    if (index < lower_ || index > upper_) OutOfBounds();
    return static_cast<std::size_t>(index - lower_);
  }
  [[noreturn]] static void OutOfBounds();

  Int16 lower_ = 0;
  Int16 upper_ = -1;
  std::vector<Text> items_;
};

}  // namespace vantrel
