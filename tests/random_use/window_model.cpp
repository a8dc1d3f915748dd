/*
 * Predicts the text an edit leaves in a line edit and the four captions a run shows.
 * ExpectedCaptions first checks length and characters, then settles the start bit, then computes
 * the registers, so a refused text leaves presetBit unchanged.
 */
#include "window_model.h"

#include <cstdint>

#include "support/numeric_crc.h"

namespace vantrel::random_use {
namespace {

bool IsBit(QChar c) { return c == u'0' || c == u'1'; }

}  // namespace

QString Inserted(const QString& text, int selStart, int selLength, int cursor,
                 const QString& insert) {
  QString result = text;
  // A selection is cut first and the caret moved to its start, since its old place may lie past
  // the shortened text: 1234 with 23 selected and A inserted gives 1A4.
  if (selLength > 0) {
    result.remove(selStart, selLength);
    cursor = selStart;
  }
  result.insert(cursor, insert);
  return result;
}

bool IsHexDigit(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

bool OfMode(QChar c, bool byteEntry) { return byteEntry ? IsHexDigit(c) : IsBit(c); }

std::optional<Captions> ExpectedCaptions(const QString& text, const Ticks& t, int& presetBit) {
  const bool byteEntry = t[kSValue5];
  const int limit = byteEntry ? 32766 : 32765;
  if (text.size() > limit) return std::nullopt;
  for (QChar c : text) {
    if (!OfMode(c, byteEntry)) return std::nullopt;
  }
  // With both ticked the second wins and gives 1; with neither, the carried bit stays.
  if (t[kSValue1]) presetBit = 0;
  if (t[kSValue2]) presetBit = 1;
  const numeric::Setting setting{t[kSValue3] ? 3 : 0, t[kOneComp] != 0, presetBit};
  numeric::Registers registers;
  if (byteEntry) {
    // Pairs of hex digits; a last digit alone is both halves of its byte.
    std::basic_string<std::uint8_t> bytes;
    // A5C gives the bytes A5 and CC.
    for (int i = 0; i < text.size(); i += 2) {
      const int high = QString(text.at(i)).toInt(nullptr, 16);
      const int low = i + 1 < text.size() ? QString(text.at(i + 1)).toInt(nullptr, 16) : high;
      bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    registers = numeric::OfBytes(bytes, setting);
  } else {
    registers = numeric::OfBits(text.toStdU16String(), setting);
  }
  const auto texts = numeric::Texts(registers);
  auto q = [](const std::u16string& s) { return QString::fromStdU16String(s); };
  return Captions{q(texts[0]), q(texts[1]), q(texts[2]), q(texts[3])};
}

}  // namespace vantrel::random_use
