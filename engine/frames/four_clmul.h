// The four 16-bit registers of up to 64 bytes by carry-less multiplication
// on 64-byte registers (VPCLMULQDQ and GFNI with AVX-512, chosen at run
// time; not on Windows), straight from the wide read of a hex line: each
// 8-byte part of the data times x to the power of its distance from the
// end, for all four polys in one pass and one reduction, in a fixed
// number of steps whatever the length.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vantrel {

// One register of the four: its poly (without the x^16 term) and whether
// it shifts right (reflected), taking each byte's low bit first.
struct Register16Poly {
  std::uint16_t poly = 0;
  bool reflected = false;
};

class FourClmul {
 public:
  // Longest data, in bytes.
  static constexpr std::size_t kBytes = 64;

  explicit FourClmul(const std::array<Register16Poly, 4>& registers);

  // Whether this CPU has the instructions Registers needs; asked once.
  static bool OnThisCpu();

  // Reads the run of hex digits at the start of the size bytes at p, as
  // ReadHexLine does (up to 128 digits), and gives the four registers from
  // a zero start after its bytes, packed 16 bits each, the first register
  // lowest; digits gets the run's length. Only where OnThisCpu().
  std::uint64_t Line(const unsigned char* p, std::size_t size, std::size_t& digits) const;

  // Line over the lines at p, one after the other, while each is 1 to 128
  // hex digits ended by '\n' within the size bytes, up to max lines: their
  // lengths to digits and their registers to registers; returns how many.
  std::size_t Lines(const unsigned char* p, std::size_t size, std::size_t max,
                    std::uint32_t* digits, std::uint64_t* registers) const;

 private:
  // Line's work, inlined into Line and Lines.
  std::uint64_t ReadLine(const unsigned char* p, std::size_t size, std::size_t& digits) const;

  // powers_[v][count][j]: x^(16 + 8 count - 64 (j + 1)) mod the poly of
  // register v, the factor of the data's 8-byte part j read as a
  // big-endian number.
  alignas(64) std::array<std::array<std::array<std::uint64_t, 8>, kBytes + 1>, 4> powers_{};
  // Each register's constants in its own 128-bit lane: x^64 mod poly,
  // floor(x^64 / poly), and the poly with its x^16 term.
  alignas(64) std::array<std::uint64_t, 8> x64_{};
  alignas(64) std::array<std::uint64_t, 8> quotient_{};
  alignas(64) std::array<std::uint64_t, 8> poly_{};
  // The registers that are reflected: 0xFF in reflected_[v] for register
  // v, and a bit for each 64-bit half of their lanes in reflectedLanes_.
  std::array<std::uint8_t, 4> reflected_{};
  std::uint8_t reflectedLanes_ = 0;
};

}  // namespace vantrel
