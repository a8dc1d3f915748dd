// A strict recogniser for one JSON value (RFC 8259): says whether a line is
// exactly one JSON object, without building anything.
#pragma once

#include <cstddef>
#include <string_view>

namespace vantrel::fuzz {

// Parses by recursive descent: IsObject makes a checker for one call, Value picks a method by the
// next character, and Object and Array call Value again for what they hold. The methods share one
// cursor, pos_, and move it past what they accept. Nothing backtracks: a false passes straight up
// to IsObject, so it does not matter where the cursor then stands.
class JsonCheck {
 public:
  // Whether text is one JSON object, with optional blanks around it.
  static bool IsObject(std::string_view text) {
    JsonCheck check(text);
    check.SkipBlanks();
    if (check.Peek() != '{' || !check.Value(0)) return false;
    check.SkipBlanks();
    // Text left over is refused: in "{} {}" the cursor stops at 3 of 5.
    return check.pos_ == text.size();
  }

 private:
  // Bounds the recursion through Value. The outer object has depth 0, so 65 containers may nest,
  // the innermost empty, since an item in it would have depth 65.
  static constexpr int kMaxDepth = 64;

  explicit JsonCheck(std::string_view text) : text_(text) {}

  // The NUL given at the end starts no token, so callers can compare without a bounds check. A NUL
  // byte in the text looks the same; AtEnd tells the two apart.
  char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
  bool AtEnd() const { return pos_ >= text_.size(); }

  bool Take(char c) {
    if (AtEnd() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }

  void SkipBlanks() {
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) {
      ++pos_;
    }
  }

  bool Word(std::string_view word) {
    // Near the end substr gives a shorter piece, which compares unequal.
    if (text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }

  // Any value, nested at most kMaxDepth deep.
  bool Value(int depth) {
    if (depth > kMaxDepth) return false;
    SkipBlanks();
    switch (Peek()) {
      case '{':
        return Object(depth);
      case '[':
        return Array(depth);
      case '"':
        return String();
      case 't':
        return Word("true");
      case 'f':
        return Word("false");
      case 'n':
        return Word("null");
      default:
        return Number();
    }
  }

  bool Object(int depth) {
    Take('{');
    SkipBlanks();
    if (Take('}')) return true;
    for (;;) {
      SkipBlanks();
      // The quote is tested here because String ignores whether its own Take found one. This also
      // refuses a trailing comma, as in {"a":1,}.
      if (Peek() != '"' || !String()) return false;
      SkipBlanks();
      if (!Take(':') || !Value(depth + 1)) return false;
      SkipBlanks();
      if (Take('}')) return true;
      if (!Take(',')) return false;
    }
  }

  bool Array(int depth) {
    Take('[');
    SkipBlanks();
    if (Take(']')) return true;
    for (;;) {
      if (!Value(depth + 1)) return false;
      SkipBlanks();
      if (Take(']')) return true;
      if (!Take(',')) return false;
    }
  }

  static bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  }

  // A string: no raw control character, only the defined escapes, and
  // well-formed UTF-8.
  bool String() {
    Take('"');
    while (!AtEnd()) {
      const auto c = static_cast<unsigned char>(text_[pos_]);
      if (c == '"') {
        ++pos_;
        return true;
      }
      if (c < 0x20) return false;
      if (c == '\\') {
        ++pos_;
        const char e = Peek();
        // After a final backslash this steps beyond the end, but the NUL from Peek is no listed
        // escape, so the method returns before reading there.
        ++pos_;
        if (e == 'u') {
          for (int i = 0; i < 4; ++i, ++pos_) {
            if (AtEnd() || !IsHex(text_[pos_])) return false;
          }
        } else if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos) {
          return false;
        }
        continue;
      }
      if (c < 0x80) {
        ++pos_;
        continue;
      }
      if (!Utf8Sequence()) return false;
    }
    return false;
  }

  // One multi-byte UTF-8 sequence, shortest form, no surrogate.
  bool Utf8Sequence() {
    const auto lead = static_cast<unsigned char>(text_[pos_]);
    int length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      // E0 80 80 would be an overlong form, and ED A0 80 the surrogate U+D800, so the second
      // byte's range narrows.
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      // F4 90 would start a code point above U+10FFFF.
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    for (int i = 1; i < length; ++i) {
      if (pos_ + i >= text_.size()) return false;
      const auto b = static_cast<unsigned char>(text_[pos_ + i]);
      if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xBF)) return false;
    }
    pos_ += static_cast<std::size_t>(length);
    return true;
  }

  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  bool Digits() {
    if (!IsDigit(Peek())) return false;
    while (IsDigit(Peek())) ++pos_;
    return true;
  }

  // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
  bool Number() {
    Take('-');
    // A leading zero stands alone: 0.5 passes, 01 fails at the 1.
    if (Take('0')) {
      if (IsDigit(Peek())) return false;
    } else if (!Digits()) {
      return false;
    }
    if (Take('.') && !Digits()) return false;
    if (Peek() == 'e' || Peek() == 'E') {
      ++pos_;
      if (!Take('+')) Take('-');
      if (!Digits()) return false;
    }
    return true;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace vantrel::fuzz
