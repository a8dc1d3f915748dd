// Why a calculation run refused its entry text, or a text is no frame.
#pragma once

#include <cstddef>
#include <string>

namespace vantrel {

struct Refusal {
  enum class Kind {
    NotHexDigit,     // byte entry holds a character other than 0-9, A-F, a-f
    NotBinaryDigit,  // the bit path holds a character other than 0 and 1
    TooLong,         // the text is longer than the mode can count
    // Frames read by engine/frames/frame_text.h:
    OddDigits,  // an odd number of digits in the paired form (length)
    LongByte,   // a token of more than two digits where each token is a byte
    EmptyByte,  // a separator or "0x" with no digits after it
  };

  Kind kind = Kind::TooLong;
  std::size_t position = 0;  // 1-based position of the offending character
  char16_t character = 0;    // the offending character
  std::size_t length = 0;    // length of the text (TooLong), digits (OddDigits, LongByte)
  std::size_t limit = 0;     // longest text the mode takes (TooLong)

  // One line in English, for the command-line tool and logs,
  // e.g. "character 'G' at position 3 is not a hexadecimal digit".
  std::string Describe() const;

  friend bool operator==(const Refusal&, const Refusal&) = default;
};

}  // namespace vantrel
