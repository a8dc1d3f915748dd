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

int PutCodePoint(char32_t code, char16_t* out) {
  if (code < 0x10000) {
    out[0] = static_cast<char16_t>(code);
    return 1;
  }
  code -= 0x10000;
  out[0] = static_cast<char16_t>(0xD800 + (code >> 10));
  out[1] = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
  return 2;
}

}  // namespace

int Utf8Decoder::Feed(unsigned char byte, char16_t* out) {
  int count = 0;
  if (taken_ > 0) {
    if (ValidContinuation(lead_, taken_, byte)) {
      code_ = (code_ << 6) | (byte & 0x3F);
      if (++taken_ < length_) return 0;
      taken_ = 0;
      return PutCodePoint(code_, out);
    }
    // The bytes read so far form one maximal ill-formed part; this byte
    // starts anew.
    out[count++] = kReplacement;
    taken_ = 0;
  }
  const int length = SequenceLength(byte);
  if (length == 0) {
    out[count++] = kReplacement;
  } else if (length == 1) {
    out[count++] = static_cast<char16_t>(byte);
  } else {
    lead_ = byte;
    length_ = length;
    taken_ = 1;
    code_ = byte & (0x7F >> length);
  }
  return count;
}

int Utf8Decoder::Finish(char16_t* out) {
  if (taken_ == 0) return 0;
  taken_ = 0;
  out[0] = kReplacement;
  return 1;
}

std::u16string Utf8ToUtf16(std::string_view bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  Utf8Decoder decoder;
  char16_t units[2];
  for (const char byte : bytes) {
    const int count = decoder.Feed(static_cast<unsigned char>(byte), units);
    text.append(units, static_cast<std::size_t>(count));
  }
  text.append(units, static_cast<std::size_t>(decoder.Finish(units)));
  return text;
}

std::u16string_view ShownStart(std::u16string_view text) {
  if (text.size() <= kShownCharacters) return text;
  const char16_t last = text[kShownCharacters - 1];
  const bool splitsPair = last >= 0xD800 && last <= 0xDBFF;
  return text.substr(0, kShownCharacters - (splitsPair ? 1 : 0));
}

std::size_t Utf16Length(std::string_view bytes) {
  Utf8Decoder decoder;
  char16_t units[2];
  std::size_t length = 0;
  for (const char byte : bytes) {
    length += static_cast<std::size_t>(decoder.Feed(static_cast<unsigned char>(byte), units));
  }
  return length + static_cast<std::size_t>(decoder.Finish(units));
}

}  // namespace vantrel::cli
