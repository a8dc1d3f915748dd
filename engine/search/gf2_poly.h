// Polynomials over GF(2) of any degree, one bit per coefficient, for the
// arithmetic that finds a CRC's polynomial from frames: products,
// remainders and greatest common divisors.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/crc/crc_model.h"

namespace vantrel {

class Gf2Poly {
 public:
  Gf2Poly() = default;

  // The polynomial whose coefficients are the bits of value (bit i the
  // coefficient of x^i).
  static Gf2Poly FromValue(CrcValue value);
  // The polynomial with the given coefficients, 64 to a word, lowest first.
  static Gf2Poly FromWords(std::vector<std::uint64_t> words) {
    Gf2Poly p;
    p.words_ = std::move(words);
    p.Trim();
    return p;
  }
  // x^power.
  static Gf2Poly Monomial(int power);

  // The degree; -1 for the zero polynomial.
  int Degree() const;
  bool IsZero() const { return words_.empty(); }
  bool Coefficient(int power) const;
  // Adds x^power (flips that coefficient). Inline: frames are read into
  // polynomials bit by bit.
  void Flip(int power) {
    const std::size_t word = static_cast<std::size_t>(power) / 64;
    if (word >= words_.size()) words_.resize(word + 1, 0);
    words_[word] ^= std::uint64_t{1} << (power % 64);
    Trim();
  }
  // The coefficients, 64 to a word, lowest first.
  const std::vector<std::uint64_t>& Words() const { return words_; }
  // The low 128 coefficients as a value.
  CrcValue Low() const;

  Gf2Poly& operator^=(const Gf2Poly& other);
  friend Gf2Poly operator^(Gf2Poly a, const Gf2Poly& b) { return a ^= b; }
  friend bool operator==(const Gf2Poly&, const Gf2Poly&) = default;

  // This polynomial times x^power.
  Gf2Poly Shifted(int power) const;
  // Adds other times x^power.
  void AddShifted(const Gf2Poly& other, int power);
  // This polynomial divided by x^power, the remainder dropped.
  Gf2Poly ShiftedDown(int power) const;
  // The power of x that divides this polynomial (0 for zero).
  int LowestPower() const;

  friend Gf2Poly operator*(const Gf2Poly& a, const Gf2Poly& b);
  // The remainder of this polynomial divided by a non-zero divisor.
  Gf2Poly Mod(const Gf2Poly& divisor) const;
  // The greatest common divisor; the other one when either is zero.
  static Gf2Poly Gcd(Gf2Poly a, Gf2Poly b);

 private:
  void Trim() {
    while (!words_.empty() && words_.back() == 0) words_.pop_back();
  }
  // Euclid's steps on a (of degree 128 or more, not below b's) and b by
  // their top words, applied at once; x and y are scratch buffers.
  static bool EuclidRun(Gf2Poly& a, Gf2Poly& b, std::vector<std::uint64_t>& x,
                        std::vector<std::uint64_t>& y);
  // Clears the top 64 terms of a by a multiple of b, whose degree is 64 or
  // more below a's; product is a scratch buffer.
  static void QuotientRun(Gf2Poly& a, const Gf2Poly& b, std::vector<std::uint64_t>& product);
  // Replaces this polynomial by its remainder divided by a non-zero divisor.
  void ReduceBy(const Gf2Poly& divisor);

  std::vector<std::uint64_t> words_;  // no trailing zero word
};

// Products and remainders of polynomials of degree below 128, held as values.
// (a * b) mod m, where m has degree `degree` (1 to 64) and a, b are reduced.
CrcValue MulMod(CrcValue a, CrcValue b, CrcValue m, int degree);
// x^power mod m, m of degree 1 to 64.
CrcValue PowXMod(std::uint64_t power, CrcValue m, int degree);
// Degree of a value read as a polynomial; -1 for zero. Inline: the
// elimination and remainder loops call it at every step.
inline int ValueDegree(CrcValue value) {
  const auto high = static_cast<std::uint64_t>(value >> 64);
  if (high != 0) return 127 - std::countl_zero(high);
  const auto low = static_cast<std::uint64_t>(value);
  return low == 0 ? -1 : 63 - std::countl_zero(low);
}
// The remainder of a divided by a non-zero m.
CrcValue ValueMod(CrcValue a, CrcValue m);
// The quotient of a divided by a non-zero m.
CrcValue ValueDiv(CrcValue a, CrcValue m);

}  // namespace vantrel
