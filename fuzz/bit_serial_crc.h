// The four CRC-16 variants in their numeric bit-serial form: a 16-bit
// value shifted one data bit at a time. Written from the register
// description alone, so it checks the engine's cell arrays independently.
#pragma once

#include <cstdint>
#include <string>

namespace vantrel::fuzz {

inline constexpr std::uint16_t kReverseCrc16Poly = 0xA001;
inline constexpr std::uint16_t kReverseCcittPoly = 0x8408;
inline constexpr std::uint16_t kForwardCcittPoly = 0x1021;
inline constexpr std::uint16_t kForwardCrc16Poly = 0x8005;

// One data bit into a right-shifting (reflected) register: the bit leaving
// at the bottom, XOR the data bit, decides whether the polynomial is applied.
inline std::uint16_t ReverseStep(std::uint16_t r, bool d, std::uint16_t poly) {
  const bool f = d != ((r & 1) != 0);
  r = static_cast<std::uint16_t>(r >> 1);
  return f ? static_cast<std::uint16_t>(r ^ poly) : r;
}

// One data bit into a left-shifting register: the bit leaving at the top,
// XOR the data bit, decides whether the polynomial is applied.
inline std::uint16_t ForwardStep(std::uint16_t r, bool d, std::uint16_t poly) {
  const bool f = d != ((r & 0x8000) != 0);
  r = static_cast<std::uint16_t>((r << 1) & 0xFFFF);
  return f ? static_cast<std::uint16_t>(r ^ poly) : r;
}

// Eight bits of a byte, least significant first.
inline std::uint16_t ReverseByte(std::uint16_t r, std::uint8_t byte, std::uint16_t poly) {
  for (int bit = 0; bit < 8; ++bit) r = ReverseStep(r, ((byte >> bit) & 1) != 0, poly);
  return r;
}

// Four uppercase hexadecimal digits of a value, most significant first.
inline std::u16string HexText(std::uint16_t value) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  std::u16string text;
  for (int shift = 12; shift >= 0; shift -= 4) text.push_back(kDigits[(value >> shift) & 0xF]);
  return text;
}

// A reverse register shows its low byte first, then its high byte.
inline std::u16string ReverseText(std::uint16_t r) {
  return HexText(static_cast<std::uint16_t>(((r & 0xFF) << 8) | (r >> 8)));
}

// A forward register shows its value as it stands.
inline std::u16string ForwardText(std::uint16_t r) { return HexText(r); }

}  // namespace vantrel::fuzz
