// JSON string literals for any 16-bit text.
#pragma once

#include <string>
#include <string_view>

namespace vantrel::cli {

// The text as a quoted JSON string in plain ASCII: '"' and '\' take a
// backslash, control characters take their short escape (\b \f \n \r \t)
// or \u00XX, and every character from U+007F on is written as \uXXXX, so
// that the line stays readable and valid whatever the entry held (a lone
// surrogate included).
std::string JsonQuote(std::u16string_view text);

// The same for an ASCII or UTF-8 string (names and reasons).
std::string JsonQuote(std::string_view utf8);

}  // namespace vantrel::cli
