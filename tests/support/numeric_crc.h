// The four CRC-16 variants in their numeric bit-serial form: the register is
// a 16-bit value shifted one data bit at a time. Used as the independent
// check of the cell registers and as the benchmark's yardstick.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel::numeric {

inline constexpr std::uint16_t kReverseCrc16Poly = 0xA001;
inline constexpr std::uint16_t kReverseCcittPoly = 0x8408;
inline constexpr std::uint16_t kForwardCcittPoly = 0x1021;
inline constexpr std::uint16_t kForwardCrc16Poly = 0x8005;

// One data bit into a right-shifting (reflected) register.
inline std::uint16_t ShiftRight(std::uint16_t r, unsigned d, std::uint16_t poly) {
  const unsigned f = d ^ (r & 1u);
  r = static_cast<std::uint16_t>(r >> 1);
  return f ? static_cast<std::uint16_t>(r ^ poly) : r;
}

// One data bit into a left-shifting register.
inline std::uint16_t ShiftLeft(std::uint16_t r, unsigned d, std::uint16_t poly) {
  const unsigned f = d ^ (r >> 15);
  r = static_cast<std::uint16_t>(r << 1);
  return f ? static_cast<std::uint16_t>(r ^ poly) : r;
}

// The eight bits of a byte, least significant first, into a right-shifting
// register.
inline std::uint16_t ReverseByte(std::uint16_t r, std::uint8_t byte, std::uint16_t poly) {
  for (int bit = 0; bit < 8; ++bit) r = ShiftRight(r, (byte >> bit) & 1u, poly);
  return r;
}

// Register values in each variant's reading, in the window's order:
// Reverse CRC-16, Reverse CCITT, Forward CCITT, Forward CRC-16.
using Registers = std::array<std::uint16_t, 4>;

// The start value: 0 for none ticked, 1 "0000h", 2 "FFFFh", 3 "3791h".
// With none ticked the cells take `presetBit`, the carried-over bit.
struct Setting {
  int startBox = 1;
  bool oneComp = false;
  int presetBit = 0;
};

inline std::uint16_t ReversePreset(const Setting& s) {
  if (s.startBox == 3) return 0x3791;
  if (s.startBox == 2) return 0xFFFF;
  if (s.startBox == 1) return 0x0000;
  return s.presetBit ? 0xFFFF : 0x0000;
}

inline std::uint16_t ForwardPreset(const Setting& s) {
  return s.startBox == 3 ? 0x89EC : ReversePreset(s);
}

inline Registers Finish(Registers r, const Setting& s) {
  if (s.oneComp) {
    for (auto& value : r) value = static_cast<std::uint16_t>(value ^ 0xFFFF);
  }
  return r;
}

// Byte entry: every byte fed least significant bit first into the reverse
// registers and most significant bit first into the forward ones.
inline Registers OfBytes(std::basic_string_view<std::uint8_t> bytes, const Setting& s) {
  Registers r{ReversePreset(s), ReversePreset(s), ForwardPreset(s), ForwardPreset(s)};
  for (const std::uint8_t byte : bytes) {
    r[0] = ReverseByte(r[0], byte, kReverseCrc16Poly);
    r[1] = ReverseByte(r[1], byte, kReverseCcittPoly);
    for (int bit = 7; bit >= 0; --bit) {
      r[2] = ShiftLeft(r[2], (byte >> bit) & 1u, kForwardCcittPoly);
      r[3] = ShiftLeft(r[3], (byte >> bit) & 1u, kForwardCrc16Poly);
    }
  }
  return Finish(r, s);
}

// The same registers computed one variant after the other, each a plain
// loop over the bytes, as the calculation run orders its variants.
inline Registers OfBytesOneByOne(std::basic_string_view<std::uint8_t> bytes, const Setting& s) {
  Registers r{ReversePreset(s), ReversePreset(s), ForwardPreset(s), ForwardPreset(s)};
  const std::uint16_t reversePolys[2] = {kReverseCrc16Poly, kReverseCcittPoly};
  const std::uint16_t forwardPolys[2] = {kForwardCcittPoly, kForwardCrc16Poly};
  for (int v = 0; v < 2; ++v) {
    for (const std::uint8_t byte : bytes) {
      for (int bit = 0; bit < 8; ++bit)
        r[v] = ShiftRight(r[v], (byte >> bit) & 1u, reversePolys[v]);
    }
  }
  for (int v = 0; v < 2; ++v) {
    for (const std::uint8_t byte : bytes) {
      for (int bit = 7; bit >= 0; --bit) {
        r[2 + v] = ShiftLeft(r[2 + v], (byte >> bit) & 1u, forwardPolys[v]);
      }
    }
  }
  return Finish(r, s);
}

// Bit entry of "0"/"1" characters: the forward registers take one bit per
// character; the reverse registers take each character as a byte 0 or 1.
inline Registers OfBits(std::u16string_view bits, const Setting& s) {
  Registers r{ReversePreset(s), ReversePreset(s), ForwardPreset(s), ForwardPreset(s)};
  for (const char16_t c : bits) {
    const unsigned d = c == u'1' ? 1u : 0u;
    r[0] = ReverseByte(r[0], static_cast<std::uint8_t>(d), kReverseCrc16Poly);
    r[1] = ReverseByte(r[1], static_cast<std::uint8_t>(d), kReverseCcittPoly);
    r[2] = ShiftLeft(r[2], d, kForwardCcittPoly);
    r[3] = ShiftLeft(r[3], d, kForwardCrc16Poly);
  }
  return Finish(r, s);
}

// Four uppercase hex digits of a value, most significant first.
inline std::u16string Hex4(std::uint16_t value) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  std::u16string text(4, u'0');
  for (int i = 3; i >= 0; --i, value = static_cast<std::uint16_t>(value >> 4)) {
    text[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
  }
  return text;
}

// Result text of a reverse register: its low byte first.
inline std::u16string ReverseText(std::uint16_t r) {
  return Hex4(static_cast<std::uint16_t>((r << 8) | (r >> 8)));
}

// Result text of a forward register: its high byte first.
inline std::u16string ForwardText(std::uint16_t r) { return Hex4(r); }

// The four result texts in the window's order.
inline std::array<std::u16string, 4> Texts(const Registers& r) {
  return {ReverseText(r[0]), ReverseText(r[1]), ForwardText(r[2]), ForwardText(r[3])};
}

}  // namespace vantrel::numeric
