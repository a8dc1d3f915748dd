#include "window_model.h"

#include <cstdint>

#include "fuzz/bit_serial_crc.h"

namespace vantrel::random_use {
namespace {

bool IsBit(QChar c) { return c == u'0' || c == u'1'; }

}  // namespace

QString Inserted(const QString& text, int selStart, int selLength, int cursor,
                 const QString& insert) {
  QString result = text;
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
  if (t[kSValue1]) presetBit = 0;
  if (t[kSValue2]) presetBit = 1;
  const std::uint16_t fill = presetBit ? 0xFFFF : 0x0000;
  std::uint16_t rc16 = t[kSValue3] ? 0x3791 : fill;
  std::uint16_t rcc = rc16;
  std::uint16_t fcc = t[kSValue3] ? 0x89EC : fill;
  std::uint16_t fc16 = fcc;
  using namespace vantrel::fuzz;
  if (byteEntry) {
    for (int i = 0; i < text.size(); i += 2) {
      const int high = QString(text.at(i)).toInt(nullptr, 16);
      const int low = i + 1 < text.size() ? QString(text.at(i + 1)).toInt(nullptr, 16) : high;
      const auto byte = static_cast<std::uint8_t>(high * 16 + low);
      rc16 = ReverseByte(rc16, byte, kReverseCrc16Poly);
      rcc = ReverseByte(rcc, byte, kReverseCcittPoly);
      for (int bit = 7; bit >= 0; --bit) {
        fcc = ForwardStep(fcc, (byte >> bit) & 1, kForwardCcittPoly);
        fc16 = ForwardStep(fc16, (byte >> bit) & 1, kForwardCrc16Poly);
      }
    }
  } else {
    for (QChar c : text) {
      const bool bit = c == u'1';
      rc16 = ReverseByte(rc16, bit, kReverseCrc16Poly);
      rcc = ReverseByte(rcc, bit, kReverseCcittPoly);
      fcc = ForwardStep(fcc, bit, kForwardCcittPoly);
      fc16 = ForwardStep(fc16, bit, kForwardCrc16Poly);
    }
  }
  const std::uint16_t x = t[kOneComp] ? 0xFFFF : 0x0000;
  auto q = [](const std::u16string& s) { return QString::fromStdU16String(s); };
  return Captions{q(ReverseText(rc16 ^ x)), q(ReverseText(rcc ^ x)), q(ForwardText(fcc ^ x)),
                  q(ForwardText(fc16 ^ x))};
}

}  // namespace vantrel::random_use
