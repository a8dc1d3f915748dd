// Names compared as users type them: without regard to the case of ASCII
// letters.
#pragma once

#include <string_view>

namespace vantrel {

// True when text equals name, a name written in lower case, but for the
// case of text's letters.
constexpr bool NameIs(std::string_view text, std::string_view name) {
  if (text.size() != name.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] + 32) : text[i];
    if (c != name[i]) return false;
  }
  return true;
}

}  // namespace vantrel
