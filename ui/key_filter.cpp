// The character sets of the entry box.
#include "ui/key_filter.h"

#include "engine/entry_characters.h"

namespace vantrel {
namespace {

// Separators that frames copied from logs and listings carry between bytes.
bool isSeparator(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

}  // namespace

bool keyAccepted(Int16 code, bool byteEntry) {
  if (code == kBackspaceCode) return true;
  if (code <= 0) return false;
  return IsEntryDigit(static_cast<char16_t>(code), byteEntry);
}

std::optional<QString> cleanPastedText(const QString& text, bool byteEntry) {
  QString cleaned;
  cleaned.reserve(text.size());
  for (const QChar c : text) {
    const char16_t unit = c.unicode();
    if (isSeparator(unit)) continue;
    if (!IsEntryDigit(unit, byteEntry)) return std::nullopt;
    cleaned.append(c);
  }
  return cleaned;
}

}  // namespace vantrel
