// UTF-16 text, as Windows gives the command line, turned into UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace vantrel::platform {

// The text in UTF-8. A surrogate that is not one of a pair keeps its value
// in the three-byte form (as WTF-8 does), so that the tool refuses it as it
// refuses invalid UTF-8 instead of seeing a replacement character.
std::string Utf8FromUtf16(std::u16string_view text);

}  // namespace vantrel::platform
