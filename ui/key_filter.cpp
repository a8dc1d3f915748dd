// The character sets of the entry box.
#include "ui/key_filter.h"

#include <algorithm>

namespace vantrel {
namespace {

bool IsHexDigit(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

bool IsBit(char16_t c) { return c == u'0' || c == u'1'; }

bool IsDigitOfMode(char16_t c, bool byteEntry) { return byteEntry ? IsHexDigit(c) : IsBit(c); }

// Separators that frames copied from logs and listings carry between bytes.
bool IsSeparator(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

}  // namespace

bool KeyAccepted(Int16 code, bool byteEntry) {
  if (code == kBackspaceCode) return true;
  if (code <= 0) return false;
  return IsDigitOfMode(static_cast<char16_t>(code), byteEntry);
}

std::optional<QString> CleanPastedText(const QString& text, bool byteEntry, qsizetype room) {
  QString cleaned;
  cleaned.reserve(std::clamp<qsizetype>(room, 0, text.size()));
  for (const QChar c : text) {
    const char16_t unit = c.unicode();
    if (IsSeparator(unit)) continue;
    if (!IsDigitOfMode(unit, byteEntry) || cleaned.size() >= room) return std::nullopt;
    cleaned.append(c);
  }
  return cleaned;
}

}  // namespace vantrel
