// Conversion of the UTF-8 bytes of an argument or input line into the
// 16-bit text the engine reads.
#pragma once

#include <string>
#include <string_view>

namespace vantrel::cli {

// Decodes UTF-8 into UTF-16. Each ill-formed sequence (a stray byte, a cut
// sequence, an overlong form, an encoded surrogate or a value above
// U+10FFFF) becomes one U+FFFD per maximal ill-formed part, so that nothing
// is dropped and the entry is refused at the position of the bad bytes.
// Characters above U+FFFF become a surrogate pair, as in the entry box.
std::u16string Utf8ToUtf16(std::string_view bytes);

}  // namespace vantrel::cli
