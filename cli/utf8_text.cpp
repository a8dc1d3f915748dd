#include "utf8_text.h"

namespace vantrel::cli {
namespace {

constexpr char16_t kReplacement = u'\uFFFD';

// Length of the sequence a lead byte opens, or 0 if it opens none.
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Whether byte is a valid continuation at place index (1-based) of the
// sequence opened by lead. The second byte carries the limits that rule
// out overlong forms, surrogates and values above U+10FFFF.
bool ValidContinuation(unsigned char lead, int index, unsigned char byte) {
  if (index == 1) {
    if (lead == 0xE0) return byte >= 0xA0 && byte <= 0xBF;
    if (lead == 0xED) return byte >= 0x80 && byte <= 0x9F;
    if (lead == 0xF0) return byte >= 0x90 && byte <= 0xBF;
    if (lead == 0xF4) return byte >= 0x80 && byte <= 0x8F;
  }
  return byte >= 0x80 && byte <= 0xBF;
}

void AppendCodePoint(std::u16string& text, char32_t code) {
  if (code < 0x10000) {
    text.push_back(static_cast<char16_t>(code));
    return;
  }
  code -= 0x10000;
  text.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
  text.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  std::size_t at = 0;
  while (at < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    const int length = SequenceLength(lead);
    if (length == 0) {
      text.push_back(kReplacement);
      ++at;
      continue;
    }
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    int taken = 1;
    while (taken < length && at + taken < bytes.size()) {
      const auto next = static_cast<unsigned char>(bytes[at + taken]);
      if (!ValidContinuation(lead, taken, next)) break;
      code = (code << 6) | (next & 0x3F);
      ++taken;
    }
    if (taken == length) {
      AppendCodePoint(text, code);
    } else {
      // The bytes read so far form one maximal ill-formed part.
      text.push_back(kReplacement);
    }
    at += static_cast<std::size_t>(taken);
  }
  return text;
}

}  // namespace vantrel::cli
