// Conversion of the UTF-8 bytes of an argument or input line into the
// 16-bit text the engine reads.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vantrel::cli {

// Decodes UTF-8 into UTF-16. Each ill-formed sequence (a stray byte, a cut
// sequence, an overlong form, an encoded surrogate or a value above
// U+10FFFF) becomes one U+FFFD per maximal ill-formed part, so that nothing
// is dropped and the entry is refused at the position of the bad bytes.
// Characters above U+FFFF become a surrogate pair, as in the entry box.
std::u16string Utf8ToUtf16(std::string_view bytes);

// The same decoding one byte at a time, for texts too long to hold whole.
class Utf8Decoder {
 public:
  // Feeds one byte; writes the 16-bit characters it completes (at most 2)
  // to out and returns how many.
  int Feed(unsigned char byte, char16_t* out);
  // Ends the text: a cut sequence gives one U+FFFD. Returns 0 or 1.
  int Finish(char16_t* out);

 private:
  unsigned char lead_ = 0;
  int length_ = 0;  // bytes of the sequence that lead_ opened
  int taken_ = 0;   // bytes of it read so far; 0 outside a sequence
  char32_t code_ = 0;
};

// Length in 16-bit characters of the text that bytes decode to.
std::size_t Utf16Length(std::string_view bytes);

// A refused entry's record shows at most this many 16-bit characters of it.
inline constexpr std::size_t kShownCharacters = 64;

// The start of a refused entry as its record shows it: its first
// kShownCharacters 16-bit characters, one fewer where the cut would split
// a surrogate pair, so that the start is whole characters.
std::u16string_view ShownStart(std::u16string_view text);

}  // namespace vantrel::cli
