// A list of texts whose index bounds are fixed when it is created.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

using Int16 = std::int16_t;
using Text = std::u16string;

// The piece of `text` that starts at 1-based position p and is n characters
// long, cut short where the text ends; empty where p lies before the first
// character or beyond the last.
std::u16string_view PieceOf(const Text& text, Int16 p, Int16 n);

// Sets out to the decimal digits of a value 0 to 255, without sign, blank or
// leading zero (other values give what the same three digit steps give).
void AssignDecimal(Text& out, Int16 value);

// Creating the list discards every old element; each new element is the
// empty text. Indexing outside the bounds throws std::out_of_range.
//
// A run fills thousands of elements, so the list can also be created in a
// compact form that makes each element's text only when it is read: the
// pieces of a text, or the decimal texts of byte values. Writing through
// the non-const index turns the list into one stored text per element.
class TextList {
 public:
  // Makes the list anew with the index bounds lower to upper.
  void Create(Int16 lower, Int16 upper);
  // Makes it anew with elements 1 to count the pieces of `text`, each
  // `length` characters long, piece k starting at position (k - 1) * step + 1
  // counted in 16-bit offsets; every other element empty.
  void CreatePieces(Int16 lower, Int16 upper, const Text& text, Int16 step, Int16 length,
                    Int16 count);
  // Makes it anew with elements 1 to values.size() the decimal texts of the
  // values; every other element empty.
  void CreateDecimals(Int16 lower, Int16 upper, const std::vector<std::uint8_t>& values);

  Text& operator()(Int16 index);
  Text operator()(Int16 index) const;

  Int16 Lower() const { return lower_; }
  Int16 Upper() const { return upper_; }
  // Number of elements; 0 before the first Create.
  std::size_t Size() const;

  // Same bounds and the same text in every element.
  friend bool operator==(const TextList& a, const TextList& b);

 private:
  enum class Form { Stored, Pieces, Decimals };

  std::size_t Offset(Int16 index) const {
    if (index < lower_ || index > upper_) OutOfBounds();
    return static_cast<std::size_t>(index - lower_);
  }
  [[noreturn]] static void OutOfBounds();
  void Bounds(Int16 lower, Int16 upper, Form form);
  void Store();

  Int16 lower_ = 0;
  Int16 upper_ = -1;
  Form form_ = Form::Stored;
  std::vector<Text> items_;  // Stored: one text per element, or none while all are empty
  Text source_;              // Pieces: the text they are cut from
  Int16 step_ = 0, length_ = 0, count_ = 0;
  std::vector<std::uint8_t> values_;  // Decimals: the values of elements 1 on
};

}  // namespace vantrel
