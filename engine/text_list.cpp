/*
 * Keeps a list either as stored texts or as the data from which the const index builds each text
 * on demand. The create calls go through Bounds, which drops the stored texts and sets the form
 * that decides which fields are read. The first write through the non-const index has Store read
 * every element by the const index, then switch the form to Stored.
 */
#include "text_list.h"

#include <stdexcept>
#include <utility>

namespace vantrel {

std::u16string_view PieceOf(const Text& text, Int16 p, Int16 n) {
  if (p < 1 || static_cast<std::size_t>(p) > text.size() || n < 1) return {};
  const std::size_t start = static_cast<std::size_t>(p) - 1;
  // substr clips the count at the end: "abc" with p 3 and n 5 gives "c".
  return std::u16string_view(text).substr(start, static_cast<std::size_t>(n));
}

// Reuses out's storage: a run writes one such text per byte.
void AssignDecimal(Text& out, Int16 value) {
  char16_t digits[3];
  std::size_t count = 0;
  if (value >= 100) digits[count++] = static_cast<char16_t>(u'0' + value / 100);
  if (value >= 10) digits[count++] = static_cast<char16_t>(u'0' + value / 10 % 10);
  digits[count++] = static_cast<char16_t>(u'0' + value % 10);
  out.assign(digits, count);
}

void TextList::Bounds(Int16 lower, Int16 upper, Form form) {
  lower_ = lower;
  upper_ = upper;
  form_ = form;
  items_.clear();
}

// Every element empty: nothing is stored until an element is written.
void TextList::Create(Int16 lower, Int16 upper) { Bounds(lower, upper, Form::Stored); }

void TextList::CreatePieces(Int16 lower, Int16 upper, const Text& text, Int16 step, Int16 length,
                            Int16 count) {
  Bounds(lower, upper, Form::Pieces);
  source_.assign(text);
  step_ = step;
  length_ = length;
  count_ = count;
}

void TextList::CreateDecimals(Int16 lower, Int16 upper, const std::vector<std::uint8_t>& values) {
  Bounds(lower, upper, Form::Decimals);
  values_.assign(values.begin(), values.end());
}

std::size_t TextList::Size() const {
  // Subtracts as int, so bounds -32768 to 32767 give 65536 without overflow.
  return upper_ >= lower_ ? static_cast<std::size_t>(upper_ - lower_) + 1 : 0;
}

Text TextList::operator()(Int16 index) const {
  const std::size_t offset = Offset(index);
  switch (form_) {
    case Form::Stored:
      return offset < items_.size() ? items_[offset] : Text();
    case Form::Pieces:
      if (index < 1 || index > count_) return Text();
      // The offset of piece k adds step k - 1 times in 16 bits, as a run does.
      return Text(PieceOf(source_, static_cast<Int16>(static_cast<Int16>((index - 1) * step_) + 1),
                          length_));
    case Form::Decimals:
      if (index < 1 || static_cast<std::size_t>(index) > values_.size()) return Text();
      {
        Text text;
        AssignDecimal(text, values_[static_cast<std::size_t>(index) - 1]);
        return text;
      }
  }
  return Text();
}

// Turns the list into one stored text per element, then hands out one.
Text& TextList::operator()(Int16 index) {
  const std::size_t offset = Offset(index);
  // A Stored list with no items yet also needs filling before a reference can be handed out.
  if (form_ != Form::Stored || items_.size() != Size()) Store();
  return items_[offset];
}

void TextList::Store() {
  std::vector<Text> items(Size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    // as_const picks the reading overload; the other one would call Store again without end.
    items[i] = std::as_const(*this)(static_cast<Int16>(lower_ + static_cast<Int16>(i)));
  }
  items_ = std::move(items);
  form_ = Form::Stored;
}

bool operator==(const TextList& a, const TextList& b) {
  if (a.lower_ != b.lower_ || a.upper_ != b.upper_) return false;
  // An Int16 counter could not pass an upper bound of 32767.
  for (int i = a.lower_; i <= a.upper_; ++i) {
    if (a(static_cast<Int16>(i)) != b(static_cast<Int16>(i))) return false;
  }
  return true;
}

void TextList::OutOfBounds() { throw std::out_of_range("TextList index out of bounds"); }

}  // namespace vantrel
