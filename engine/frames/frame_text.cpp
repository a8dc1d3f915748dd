#include "frame_text.h"

#include "engine/entry_characters.h"
#include "hex_digits.h"

namespace vantrel {
namespace {

bool IsSeparator(char c) { return c == ',' || c == ':' || c == '-'; }

bool IsPrefix(std::string_view text, std::size_t at) {
  return at + 1 < text.size() && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X');
}

// Decodes the UTF-8 character at text[at] into code and returns how many
// bytes it takes. An ill-formed sequence is U+FFFD for its longest start
// that could begin a character (at least one byte), as the tool's decoder
// reads it, so that positions agree with the window's rule.
std::size_t DecodeAt(std::string_view text, std::size_t at, char32_t& code) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  int more = 0;
  unsigned low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    more = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    more = 2;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    more = 3;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  }
  code = 0xFFFD;
  if (more == 0) return 1;
  char32_t value = lead & (0x3F >> more);
  for (int k = 1; k <= more; ++k) {
    if (at + k >= text.size()) return k;
    const auto next = static_cast<unsigned char>(text[at + k]);
    if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return k;
    value = value << 6 | (next & 0x3F);
  }
  code = value;
  return static_cast<std::size_t>(more) + 1;
}

// The position (from 1, in 16-bit characters) of the byte at `at` of a
// UTF-8 text, and the character that starts there. `at` starts a
// character: bytes before it that are no hex digit, bit or separator have
// already been refused.
void Locate(std::string_view text, std::size_t at, Refusal& refusal) {
  std::size_t position = 1;
  char32_t code = 0;
  for (std::size_t i = 0; i < at;) {
    i += DecodeAt(text, i, code);
    position += code > 0xFFFF ? 2 : 1;
  }
  refusal.position = position;
  DecodeAt(text, at, code);
  // A character beyond 16 bits shows as its first 16-bit character.
  refusal.character = code > 0xFFFF ? static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10))
                                    : static_cast<char16_t>(code);
}

void Refuse(FrameText& frame, Refusal::Kind kind, std::string_view text, std::size_t at) {
  frame.refused = true;
  frame.refusal = Refusal{};
  frame.refusal.kind = kind;
  Locate(text, at, frame.refusal);
}

void ReadBits(std::string_view text, FrameText& frame) {
  frame.units.resize(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsBit(static_cast<unsigned char>(text[i]))) {
      return Refuse(frame, Refusal::Kind::NotBinaryDigit, text, i);
    }
    frame.units[i] = static_cast<std::uint8_t>(text[i] - '0');
  }
  frame.digits = text;
}

void ReadPairs(std::string_view text, FrameText& frame) {
  frame.units.resize(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (HexDigitValueOf(static_cast<unsigned char>(text[i])) < 0) {
      return Refuse(frame, Refusal::Kind::NotHexDigit, text, i);
    }
  }
  if (text.size() % 2 != 0) {
    frame.refused = true;
    frame.refusal = Refusal{};
    frame.refusal.kind = Refusal::Kind::OddDigits;
    frame.refusal.length = text.size();
    return;
  }
  for (std::size_t i = 0; i < text.size(); i += 2) {
    frame.units[i / 2] =
        static_cast<std::uint8_t>(HexDigitValueOf(text[i]) << 4 | HexDigitValueOf(text[i + 1]));
  }
  frame.digits = text;
}

// Tokens of one or two digits, split at separators and before each "0x",
// from text[begin] to text[end].
void ReadTokens(std::string_view text, std::size_t begin, std::size_t end, FrameText& frame) {
  frame.units.clear();
  frame.spelled.clear();
  text = text.substr(0, end);
  std::size_t i = begin;
  while (i <= text.size()) {
    const std::size_t start = i;
    if (IsPrefix(text, i)) i += 2;
    const std::size_t digitsAt = i;
    while (i < text.size() && !IsSeparator(text[i]) && !IsPrefix(text, i)) {
      if (HexDigitValueOf(static_cast<unsigned char>(text[i])) < 0) {
        return Refuse(frame, Refusal::Kind::NotHexDigit, text, i);
      }
      ++i;
    }
    const std::size_t count = i - digitsAt;
    if (count == 0) {
      // "26,,01", a trailing separator, or "0x" with no digits.
      return Refuse(frame, Refusal::Kind::EmptyByte, text, start < end ? start : end - 1);
    }
    if (count > 2) {
      Refuse(frame, Refusal::Kind::LongByte, text, digitsAt);
      frame.refusal.length = count;
      return;
    }
    const Int16 high = count == 2 ? HexDigitValueOf(text[digitsAt]) : 0;
    const Int16 low = HexDigitValueOf(text[i - 1]);
    frame.units.push_back(static_cast<std::uint8_t>(high << 4 | low));
    if (count == 1) frame.spelled += '0';
    frame.spelled.append(text.substr(digitsAt, count));
    if (i == text.size()) break;
    if (IsSeparator(text[i])) ++i;
  }
  frame.digits = frame.spelled;
}

// The paired form of plain digits, the common case, in one pass a chunk
// at a time: false, with frame untouched but its units, when a character
// is no hex digit.
bool ReadPlainPairs(std::string_view text, FrameText& frame) {
  frame.units.resize(text.size() / 2);
  return ReadHexBytes(text, frame.units.data()) == text.size();
}

}  // namespace

bool IsCommentOnly(std::string_view text) { return !text.empty() && text.front() == '#'; }

void ReadFrameText(std::string_view text, bool bitEntry, FrameText& frame) {
  frame.refused = false;
  frame.digits = {};
  if (!bitEntry && text.size() % 2 == 0 && ReadPlainPairs(text, frame)) {
    frame.digits = text;
    return;
  }
  const std::size_t comment = text.find('#');
  if (comment != std::string_view::npos) text = text.substr(0, comment);
  if (bitEntry) return ReadBits(text, frame);
  bool tokens = false;
  for (std::size_t i = 0; i < text.size() && !tokens; ++i) {
    tokens = IsSeparator(text[i]) || IsPrefix(text, i);
  }
  if (!tokens) return ReadPairs(text, frame);
  const bool braced = text.size() >= 2 && text.front() == '{' && text.back() == '}';
  ReadTokens(text, braced ? 1 : 0, braced ? text.size() - 1 : text.size(), frame);
}

}  // namespace vantrel
