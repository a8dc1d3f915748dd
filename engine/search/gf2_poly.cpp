#include "gf2_poly.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "gf2_clmul.h"

namespace vantrel {

Gf2Poly Gf2Poly::FromValue(CrcValue value) {
  Gf2Poly p;
  p.words_ = {static_cast<std::uint64_t>(value), static_cast<std::uint64_t>(value >> 64)};
  p.Trim();
  return p;
}

Gf2Poly Gf2Poly::Monomial(int power) {
  Gf2Poly p;
  p.Flip(power);
  return p;
}

int Gf2Poly::Degree() const {
  if (words_.empty()) return -1;
  return static_cast<int>(words_.size() - 1) * 64 + 63 - std::countl_zero(words_.back());
}

bool Gf2Poly::Coefficient(int power) const {
  const std::size_t word = static_cast<std::size_t>(power) / 64;
  return word < words_.size() && ((words_[word] >> (power % 64)) & 1) != 0;
}

CrcValue Gf2Poly::Low() const {
  CrcValue value = 0;
  if (words_.size() > 1) value = static_cast<CrcValue>(words_[1]) << 64;
  if (!words_.empty()) value |= words_[0];
  return value;
}

Gf2Poly& Gf2Poly::operator^=(const Gf2Poly& other) {
  if (other.words_.size() > words_.size()) words_.resize(other.words_.size(), 0);
  for (std::size_t i = 0; i < other.words_.size(); ++i) words_[i] ^= other.words_[i];
  Trim();
  return *this;
}

Gf2Poly Gf2Poly::Shifted(int power) const {
  Gf2Poly out;
  out.AddShifted(*this, power);
  return out;
}

Gf2Poly Gf2Poly::ShiftedDown(int power) const {
  Gf2Poly out;
  const std::size_t skip = static_cast<std::size_t>(power) / 64;
  const int bits = power % 64;
  if (skip >= words_.size()) return out;
  out.words_.assign(words_.size() - skip, 0);
  for (std::size_t i = 0; i < out.words_.size(); ++i) {
    std::uint64_t word = words_[i + skip] >> bits;
    if (bits != 0 && i + skip + 1 < words_.size()) word |= words_[i + skip + 1] << (64 - bits);
    out.words_[i] = word;
  }
  out.Trim();
  return out;
}

int Gf2Poly::LowestPower() const {
  for (std::size_t i = 0; i < words_.size(); ++i) {
    if (words_[i] != 0) return static_cast<int>(i) * 64 + std::countr_zero(words_[i]);
  }
  return 0;
}

// Word-wise shift and add, without trimming inside the loop.
void Gf2Poly::AddShifted(const Gf2Poly& other, int power) {
  if (other.words_.empty()) return;
  const std::size_t skip = static_cast<std::size_t>(power) / 64;
  const int bits = power % 64;
  const std::size_t need = other.words_.size() + skip + 1;
  if (words_.size() < need) words_.resize(need, 0);
  for (std::size_t i = 0; i < other.words_.size(); ++i) {
    words_[i + skip] ^= other.words_[i] << bits;
    if (bits != 0) words_[i + skip + 1] ^= other.words_[i] >> (64 - bits);
  }
  Trim();
}

Gf2Poly operator*(const Gf2Poly& a, const Gf2Poly& b) {
  Gf2Poly out;
  const int degree = b.Degree();
  for (int i = 0; i <= degree; ++i) {
    if (b.Coefficient(i)) out.AddShifted(a, i);
  }
  return out;
}

// The remainder of this polynomial divided by a non-zero divisor.
Gf2Poly Gf2Poly::Mod(const Gf2Poly& divisor) const {
  Gf2Poly rest = *this;
  rest.ReduceBy(divisor);
  return rest;
}

// In place, word by word: each step clears the top bit and moves down to
// the next set one, with no resizing until the end.
void Gf2Poly::ReduceBy(const Gf2Poly& divisor) {
  const int d = divisor.Degree();
  std::vector<std::uint64_t>& w = words_;
  const std::vector<std::uint64_t>& v = divisor.words_;
  int top = Degree();
  while (top >= d) {
    const int shift = top - d;
    const std::size_t skip = static_cast<std::size_t>(shift) / 64;
    const int bits = shift % 64;
    for (std::size_t i = 0; i < v.size(); ++i) {
      w[i + skip] ^= v[i] << bits;
      if (bits != 0 && i + skip + 1 < w.size()) w[i + skip + 1] ^= v[i] >> (64 - bits);
    }
    // The next set bit below the cleared one.
    std::size_t word = static_cast<std::size_t>(top) / 64;
    while (word > 0 && w[word] == 0) --word;
    if (w[word] == 0) break;
    top = static_cast<int>(word) * 64 + 63 - std::countl_zero(w[word]);
  }
  Trim();
}

namespace {

// The 64 coefficients of x^(top-63) to x^top of words (top 0 or more;
// those below x^0 are 0).
std::uint64_t TopWord(const std::vector<std::uint64_t>& words, int top) {
  if (top < 63) return words.empty() ? 0 : words[0] << (63 - top);
  const int low = top - 63;
  const std::size_t at = static_cast<std::size_t>(low) / 64;
  const int bits = low % 64;
  std::uint64_t word = at < words.size() ? words[at] >> bits : 0;
  if (bits != 0 && at + 1 < words.size()) word |= words[at + 1] << (64 - bits);
  return word;
}

}  // namespace

// Euclid's bit steps (the top term of the higher one cleared by the other)
// worked out on the top words of a and b alone as long as those decide
// them: the cofactors of x and y in a and b stay below x^64, and the terms
// of x at and above x^(top-63+deg cofactors) do not depend on the words
// below. The whole run is then applied at once; false when not one step
// could be decided.
bool Gf2Poly::EuclidRun(Gf2Poly& a, Gf2Poly& b, std::vector<std::uint64_t>& x,
                        std::vector<std::uint64_t>& y) {
  const int top = a.Degree();
  std::uint64_t ta = TopWord(a.words_, top), tb = TopWord(b.words_, top);
  // (x, y) = (u00 a + u01 b, u10 a + u11 b); ca, cb the degrees of each
  // row's cofactors.
  std::uint64_t u00 = 1, u01 = 0, u10 = 0, u11 = 1;
  int ca = 0, cb = 0;
  bool stepped = false;
  while (tb != 0) {
    int da = 63 - std::countl_zero(ta), db = 63 - std::countl_zero(tb);
    if (da < db) {
      std::swap(ta, tb);
      std::swap(u00, u10);
      std::swap(u01, u11);
      std::swap(ca, cb);
      std::swap(da, db);
    }
    if (da < ca || db < cb) break;
    const int shift = da - db;
    ta ^= tb << shift;
    u00 ^= u10 << shift;
    u01 ^= u11 << shift;
    ca = 63 - std::countl_zero(u00 | u01);
    stepped = true;
  }
  if (!stepped) return false;
  const std::size_t n = a.words_.size() + 1;
  x.resize(n);
  y.resize(n);
  CombineTimes(a.words_, b.words_, u00, u01, x);
  CombineTimes(a.words_, b.words_, u10, u11, y);
  std::swap(a.words_, x);
  std::swap(b.words_, y);
  a.Trim();
  b.Trim();
  return true;
}

// The top 64 terms of the quotient of a by b (deg a - deg b at least 64)
// follow from the top words of each; a loses them all at once.
void Gf2Poly::QuotientRun(Gf2Poly& a, const Gf2Poly& b, std::vector<std::uint64_t>& product) {
  const int da = a.Degree(), db = b.Degree();
  std::uint64_t rest = TopWord(a.words_, da);
  const std::uint64_t divisor = TopWord(b.words_, db);
  std::uint64_t q = 0;
  for (int i = 63; i >= 0; --i) {
    if ((rest >> i) & 1) {
      q |= std::uint64_t{1} << i;
      rest ^= divisor >> (63 - i);
    }
  }
  product.resize(b.words_.size() + 1);
  CombineTimes(b.words_, {}, q, 0, product);
  // a += q b x^shift, shift = da - db - 63.
  const int shift = da - db - 63;
  const std::size_t skip = static_cast<std::size_t>(shift) / 64;
  const int bits = shift % 64;
  for (std::size_t i = 0; i < product.size() && i + skip < a.words_.size(); ++i) {
    a.words_[i + skip] ^= product[i] << bits;
    if (bits != 0 && i + skip + 1 < a.words_.size()) {
      a.words_[i + skip + 1] ^= product[i] >> (64 - bits);
    }
  }
  a.Trim();
}

// Runs of Euclid's steps on the top words while both polynomials are long,
// 64 terms of the quotient at a time where it is long; once both fit in 128
// bits, on values. The buffers are
// reused, so that no step allocates.
Gf2Poly Gf2Poly::Gcd(Gf2Poly a, Gf2Poly b) {
  std::vector<std::uint64_t> x, y;
  while (!b.IsZero()) {
    if (a.words_.size() <= 2 && b.words_.size() <= 2) {
      CrcValue p = a.Low(), q = b.Low();
      while (q != 0) p = std::exchange(q, ValueMod(p, q));
      return FromValue(p);
    }
    if (a.Degree() < b.Degree()) {
      std::swap(a.words_, b.words_);
      continue;
    }
    if (a.Degree() - b.Degree() >= 64) {
      QuotientRun(a, b, x);
      continue;
    }
    if (EuclidRun(a, b, x, y)) continue;
    a.ReduceBy(b);
    std::swap(a.words_, b.words_);
  }
  return a;
}

CrcValue MulMod(CrcValue a, CrcValue b, CrcValue m, int degree) {
  const CrcValue top = CrcValue{1} << degree;
  CrcValue out = 0;
  for (; b != 0; b >>= 1) {
    if (b & 1) out ^= a;
    a <<= 1;
    if (a & top) a ^= m;
  }
  return out;
}

CrcValue PowXMod(std::uint64_t power, CrcValue m, int degree) {
  CrcValue result = ValueMod(1, m);
  CrcValue base = ValueMod(2, m);
  for (; power != 0; power >>= 1) {
    if (power & 1) result = MulMod(result, base, m, degree);
    base = MulMod(base, base, m, degree);
  }
  return result;
}

// On 128 bits while a has terms from x^64 up, then on one word.
CrcValue ValueMod(CrcValue a, CrcValue m) {
  const int d = ValueDegree(m);
  int top = ValueDegree(a);
  for (; top >= d && top >= 64; top = ValueDegree(a)) a ^= m << (top - d);
  if (top < d) return a;
  auto x = static_cast<std::uint64_t>(a);
  const auto y = static_cast<std::uint64_t>(m);
  for (; x != 0 && (top = 63 - std::countl_zero(x)) >= d;) x ^= y << (top - d);
  return x;
}

CrcValue ValueDiv(CrcValue a, CrcValue m) {
  const int d = ValueDegree(m);
  CrcValue q = 0;
  int top = ValueDegree(a);
  for (; top >= d && top >= 64; top = ValueDegree(a)) {
    a ^= m << (top - d);
    q |= CrcValue{1} << (top - d);
  }
  if (top < d) return q;
  auto x = static_cast<std::uint64_t>(a);
  const auto y = static_cast<std::uint64_t>(m);
  std::uint64_t low = 0;
  for (; x != 0 && (top = 63 - std::countl_zero(x)) >= d;) {
    x ^= y << (top - d);
    low |= std::uint64_t{1} << (top - d);
  }
  return q | low;
}

}  // namespace vantrel
