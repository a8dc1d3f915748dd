// A CRC model in the usual parameter form (width, poly, init, refin, refout,
// xorout), with its check and residue values and its names, and the few
// value helpers every user of the core needs.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vantrel {

// Wide enough for every catalogue width (CRC-82/DARC is the widest).
using CrcValue = unsigned __int128;

inline constexpr int kMaxCrcWidth = 82;

// Parameters in the catalogue's view: poly and init unreflected, the CRC
// value after refout and xorout.
struct CrcModel {
  int width = 0;  // 1 to kMaxCrcWidth
  CrcValue poly = 0;
  CrcValue init = 0;
  bool refin = false;
  bool refout = false;
  CrcValue xorout = 0;
  CrcValue check = 0;                         // CRC of the nine ASCII bytes "123456789"
  CrcValue residue = 0;                       // register after a frame and its CRC, before xorout
  std::string_view name;                      // empty for a model of one's own
  std::span<const std::string_view> aliases;  // other names of the same model
};

// The low `width` bits set.
constexpr CrcValue CrcMask(int width) {
  return width >= 128 ? ~CrcValue{0} : (CrcValue{1} << width) - 1;
}

// The 64 bits of `value` in reverse order: pairs, nibbles, bytes and so on
// swapped in six steps.
constexpr std::uint64_t Reverse64(std::uint64_t v) {
  v = ((v >> 1) & 0x5555555555555555u) | ((v & 0x5555555555555555u) << 1);
  v = ((v >> 2) & 0x3333333333333333u) | ((v & 0x3333333333333333u) << 2);
  v = ((v >> 4) & 0x0F0F0F0F0F0F0F0Fu) | ((v & 0x0F0F0F0F0F0F0F0Fu) << 4);
  v = ((v >> 8) & 0x00FF00FF00FF00FFu) | ((v & 0x00FF00FF00FF00FFu) << 8);
  v = ((v >> 16) & 0x0000FFFF0000FFFFu) | ((v & 0x0000FFFF0000FFFFu) << 16);
  return (v >> 32) | (v << 32);
}

// The low `width` bits of `value` in reverse order (0 for width 0).
constexpr CrcValue Reflect(CrcValue value, int width) {
  const CrcValue all = (CrcValue{Reverse64(static_cast<std::uint64_t>(value))} << 64) |
                       Reverse64(static_cast<std::uint64_t>(value >> 64));
  return width <= 0 ? 0 : width >= 128 ? all : all >> (128 - width);
}

// Hex digits a value of `width` bits needs: width / 4, rounded up.
constexpr int HexDigits(int width) { return (width + 3) / 4; }

// `value` as `digits` uppercase hex digits, leading zeros kept.
std::string FormatHex(CrcValue value, int digits);

// A hex number with an optional "0x" or "0X" prefix, either case; nullopt
// when empty, not hex, or wider than 128 bits.
std::optional<CrcValue> ParseHex(std::string_view text);

}  // namespace vantrel
