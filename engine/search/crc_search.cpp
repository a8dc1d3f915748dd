// The search: for each way of reading the CRC (refin, refout, the order of
// its bytes or bits) the frames give candidate polys; for each poly, init
// and xorout follow from a linear system, since a frame's CRC register is
// xorout + init x^L + M x^w modulo the poly.
#include "crc_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <tuple>
#include <utility>

#include "engine/crc/catalogue.h"
#include "engine/crc/crc_engine.h"
#include "every_poly.h"
#include "gf2_system.h"
#include "poly_candidates.h"
#include "poly_remainders.h"
#include "serial_crc.h"

namespace vantrel {
namespace {

// Up to this many (init, xorout) pairs are listed one by one; more form a
// family.
constexpr int kMaxListedFreeBits = 2;
// More parameter sets than this are counted, not listed.
constexpr long long kMaxListed = 32;
// Bit steps one search may spend trying polys one by one.
constexpr long long kBudget = 1LL << 27;

int CrcLength(const SearchQuery& q) { return q.bits ? q.width : (q.width + 7) / 8; }

// Where the CRC field starts in a frame: before the trailer.
std::size_t FieldAt(const SearchQuery& q, const std::vector<std::uint8_t>& frame) {
  return frame.size() - static_cast<std::size_t>(q.trailer + CrcLength(q));
}

// The units the CRC covers: from skip to gap units before the field.
std::span<const std::uint8_t> Covered(const SearchQuery& q,
                                      const std::vector<std::uint8_t>& frame) {
  const std::size_t skip = static_cast<std::size_t>(q.skip);
  return {frame.data() + skip, FieldAt(q, frame) - static_cast<std::size_t>(q.gap) - skip};
}

// The ways of reading the CRC that the query leaves open. One byte (or one
// bit) has a single order: the one its model sends.
std::vector<SearchCombo> Combos(const SearchQuery& q) {
  std::vector<SearchCombo> combos;
  const bool oneOrder = CrcLength(q) == 1;
  for (bool refin : {false, true}) {
    if (q.bits && refin) continue;
    if (!q.bits && q.known.refin && *q.known.refin != refin) continue;
    for (bool refout : {false, true}) {
      if (q.known.refout && *q.known.refout != refout) continue;
      for (SentOrder sent : {SentOrder::kMsbFirst, SentOrder::kLsbFirst}) {
        if (oneOrder && sent != (refout ? SentOrder::kLsbFirst : SentOrder::kMsbFirst)) continue;
        combos.push_back({refin, refout, sent});
      }
    }
  }
  return combos;
}

// The CRC field of a frame read as a value in the given order (bytes by
// the one rule of crc_sent.h); nullopt when it has bits set above the width.
std::optional<CrcValue> FieldValue(const SearchQuery& q, const std::vector<std::uint8_t>& frame,
                                   SentOrder sent) {
  const int n = CrcLength(q);
  const std::size_t at = FieldAt(q, frame);
  if (!q.bits)
    return ReadValueBytes({frame.data() + at, static_cast<std::size_t>(n)}, q.width, sent);
  CrcValue value = 0;
  for (int i = 0; i < n; ++i) {
    const int index = sent == SentOrder::kMsbFirst ? i : n - 1 - i;
    value = (value << 1) | (frame[at + static_cast<std::size_t>(index)] & 1u);
  }
  return value;
}

// The bits of a byte in reverse order.
std::uint8_t ReverseByte(std::uint8_t b) {
  b = static_cast<std::uint8_t>((b & 0xF0) >> 4 | (b & 0x0F) << 4);
  b = static_cast<std::uint8_t>((b & 0xCC) >> 2 | (b & 0x33) << 2);
  return static_cast<std::uint8_t>((b & 0xAA) >> 1 | (b & 0x55) << 1);
}

// The frames as polynomials S = M x^w + T for one combo.
struct ComboFrames {
  std::vector<Gf2Poly> s;
  std::vector<long> lengthBits;
  long totalBits = 0;
};

std::optional<ComboFrames> Prepare(const SearchQuery& q, const SearchCombo& combo) {
  ComboFrames out;
  for (const std::vector<std::uint8_t>& frame : q.frames) {
    const std::optional<CrcValue> field = FieldValue(q, frame, combo.sent);
    if (!field) return std::nullopt;
    const CrcValue t = combo.refout ? Reflect(*field, q.width) : *field;
    const std::span<const std::uint8_t> data = Covered(q, frame);
    const long length = static_cast<long>(data.size()) * (q.bits ? 1 : 8);
    long power = length - 1 + q.width;  // the first bit fed is the highest term
    std::vector<std::uint64_t> words(static_cast<std::size_t>(power / 64 + 1), 0);
    auto set = [&words](long p) {
      words[static_cast<std::size_t>(p / 64)] |= std::uint64_t{1} << (p % 64);
    };
    for (const std::uint8_t unit : data) {
      if (q.bits) {
        if (unit & 1) set(power);
        --power;
        continue;
      }
      // The byte's first bit fed lands on the highest of its eight terms.
      const std::uint64_t byte = combo.refin ? ReverseByte(unit) : unit;
      const long low = power - 7;
      words[static_cast<std::size_t>(low / 64)] |= byte << (low % 64);
      if (low % 64 > 56) words[static_cast<std::size_t>(low / 64 + 1)] |= byte >> (64 - low % 64);
      power -= 8;
    }
    Gf2Poly s = Gf2Poly::FromWords(std::move(words));
    s ^= Gf2Poly::FromValue(t);
    out.s.push_back(std::move(s));
    out.lengthBits.push_back(length);
    out.totalBits += length + q.width;
  }
  return out;
}

// Up to this width the equations' rows are gathered bit by bit, above it
// by transposing (a fixed cost of six passes).
constexpr int kMaxSpreadWidth = 16;

// Transposes a 64 x 64 bit matrix, bit c of m[r] its element (r, c), in
// place: blocks of 32, then 16, down to single bits swap across the
// diagonal, six passes of 32 word pairs.
void TransposeBits(std::array<std::uint64_t, 64>& m) {
  std::uint64_t mask = 0x00000000FFFFFFFFULL;
  for (std::size_t j = 32; j != 0; j >>= 1, mask ^= mask << j) {
    for (std::size_t k = 0; k < 64; k = ((k | j) + 1) & ~j) {
      const std::uint64_t t = ((m[k] >> j) ^ m[k | j]) & mask;
      m[k] ^= t << j;
      m[k | j] ^= t;
    }
  }
}

// The init and xorout pairs (as the register sees them: xorout before any
// reflection) under one poly, as a system in init (bits 0 to 63) and xorout
// (bits 64 to 127).
std::optional<Gf2System> SolvePoly(const SearchQuery& q, const ComboFrames& frames, CrcValue poly,
                                   std::optional<CrcValue> xorKnown) {
  const int w = q.width;
  const CrcValue mask = CrcMask(w);
  const CrcValue top = CrcValue{1} << w;
  Gf2System system(mask | (mask << 64));
  for (int b = 0; b < w; ++b) {
    if (q.known.init) system.Add(CrcValue{1} << b, ((*q.known.init >> b) & 1) != 0);
    if (xorKnown) system.Add(CrcValue{1} << (64 + b), ((*xorKnown >> b) & 1) != 0);
  }
  const PolyRemainders remainders(poly, w);
  for (std::size_t i = 0; i < frames.s.size(); ++i) {
    const CrcValue u = remainders.Of(frames.s[i]);
    CrcValue v = remainders.PowX(static_cast<std::uint64_t>(frames.lengthBits[i]));
    // Column b is x^(L+b) mod poly (reduced, below x^w, w at most 64); row
    // j holds bit j of every column: narrow columns spread by their set
    // bits, wide ones by the whole transpose.
    std::array<std::uint64_t, 64> rows{};
    for (int b = 0; b < w; ++b) {
      if (w <= kMaxSpreadWidth) {
        for (auto c = static_cast<std::uint64_t>(v); c != 0; c &= c - 1) {
          rows[static_cast<std::size_t>(std::countr_zero(c))] |= std::uint64_t{1} << b;
        }
      } else {
        rows[static_cast<std::size_t>(b)] = static_cast<std::uint64_t>(v);
      }
      v <<= 1;
      if (v & top) v ^= poly;
    }
    if (w > kMaxSpreadWidth) TransposeBits(rows);
    for (int j = 0; j < w; ++j) {
      const CrcValue row = rows[static_cast<std::size_t>(j)] | (CrcValue{1} << (64 + j));
      if (!system.Add(row, ((u >> j) & 1) != 0)) return std::nullopt;
    }
  }
  return system;
}

// The frame's CRC field as the model sends it in the given order.
std::vector<std::uint8_t> Field(const SearchQuery& q, CrcValue crc, SentOrder sent) {
  if (!q.bits) return ValueBytes(crc, q.width, sent);
  const int n = q.width;
  std::vector<std::uint8_t> field(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const int index = sent == SentOrder::kMsbFirst ? n - 1 - i : i;
    field[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((crc >> index) & 1);
  }
  return field;
}

// Up to this many bits over all frames a model is checked bit by bit; more
// pay for the engine's tables.
constexpr std::size_t kMaxSerialBits = 8192;

// Whether the model gives every frame's CRC, sent in the given order.
bool FitsEveryFrame(const SearchQuery& q, const CrcModel& model, SentOrder sent) {
  std::size_t bits = 0;
  for (const std::vector<std::uint8_t>& frame : q.frames) {
    bits += Covered(q, frame).size() * (q.bits ? 1 : 8);
  }
  std::optional<CrcEngine> engine;
  if (bits > kMaxSerialBits) engine.emplace(model);
  for (const std::vector<std::uint8_t>& frame : q.frames) {
    const std::span<const std::uint8_t> data = Covered(q, frame);
    const CrcValue crc = !engine  ? SerialCrc(model, data, q.bits)
                         : q.bits ? engine->Bits(data)
                                  : engine->Bytes(data);
    const std::vector<std::uint8_t> field = Field(q, crc, sent);
    if (!std::equal(field.begin(), field.end(),
                    frame.begin() + static_cast<std::ptrdiff_t>(FieldAt(q, frame)))) {
      return false;
    }
  }
  return true;
}

// Names the model after the catalogue where it is a catalogue model; for
// bit frames the catalogue's refin is taken.
void NameModel(CrcModel& model, bool bits) {
  if (const CrcModel* known = FindModelByParameters(model, !bits)) {
    model.refin = known->refin;
    model.name = known->name;
    model.aliases = known->aliases;
  }
  model.check = SerialCrc(model, kCheckText, false);
}

bool KnownAllows(const KnownParameters& known, const CrcModel& m, bool bits) {
  return (!known.poly || *known.poly == m.poly) && (!known.init || *known.init == m.init) &&
         (bits || !known.refin || *known.refin == m.refin) &&
         (!known.refout || *known.refout == m.refout) &&
         (!known.xorout || *known.xorout == m.xorout);
}

// Adds what one poly's system allows: single solutions, or a family.
void AddFits(const SearchQuery& q, const SearchCombo& combo, CrcValue poly, const Gf2System& system,
             const ComboFrames& frames, SearchReport& report) {
  const int w = q.width;
  const CrcValue mask = CrcMask(w);
  CrcModel model;
  model.width = w;
  model.poly = poly & mask;
  model.refin = q.bits ? combo.refout : combo.refin;
  model.refout = combo.refout;
  auto pair = [&](CrcValue v) {
    const CrcValue xr = (v >> 64) & mask;
    return std::pair<CrcValue, CrcValue>{v & mask, combo.refout ? Reflect(xr, w) : xr};
  };
  const CrcValue particular = system.Particular();
  const std::vector<CrcValue> basis = system.Basis();
  const int freeBits = static_cast<int>(basis.size());

  if (freeBits <= kMaxListedFreeBits) {
    for (std::uint32_t pick = 0; pick < (1u << freeBits); ++pick) {
      CrcValue v = particular;
      for (int i = 0; i < freeBits; ++i) {
        if ((pick >> i) & 1) v ^= basis[static_cast<std::size_t>(i)];
      }
      CrcModel m = model;
      std::tie(m.init, m.xorout) = pair(v);
      NameModel(m, q.bits);
      if (FitsEveryFrame(q, m, combo.sent)) report.solutions.push_back({m, combo.sent});
    }
    return;
  }
  CrcFamily family;
  family.model = model;
  std::tie(family.model.init, family.model.xorout) = pair(particular);
  family.model.check = SerialCrc(family.model, kCheckText, false);
  family.sent = combo.sent;
  family.freeBits = freeBits;
  family.x1Power = X1Power(poly);
  if (!q.known.init && !q.known.xorout) {
    // init + s, xorout + s x^L for s a multiple of poly / (x+1)^m: frames
    // whose lengths differ by multiples of 8 bits (of 1 bit) multiply s by
    // x^d + 1, which (x+1)^m divides for m up to 8 (up to 1).
    const int m = std::min(family.x1Power, q.bits ? 1 : 8);
    CrcValue cofactor = poly;
    for (int i = 0; i < m; ++i) cofactor = ValueDiv(cofactor, 3);
    const CrcValue shift = PowXMod(static_cast<std::uint64_t>(frames.lengthBits[0]), poly, w);
    for (int j = 0; j < m; ++j) {
      const CrcValue init = cofactor << j;
      const CrcValue xr = MulMod(init, shift, poly, w);
      family.sameSteps.push_back({init, combo.refout ? Reflect(xr, w) : xr});
    }
  }
  family.sameBits = static_cast<int>(family.sameSteps.size());
  for (CrcValue step : basis) {
    const CrcValue xr = (step >> 64) & mask;
    family.steps.push_back({step & mask, combo.refout ? Reflect(xr, w) : xr});
  }
  family.everyInit = report.lengths == 1 && !q.known.init && !q.known.xorout;
  if (family.everyInit) {
    // xorout = S mod poly + init x^L mod poly, for the one length L.
    family.lengthBits = frames.lengthBits[0];
    const CrcValue shifted =
        MulMod(mask, PowXMod(static_cast<std::uint64_t>(family.lengthBits), poly, w), poly, w);
    const CrcValue xr = ReduceMod(frames.s[0], poly, w) ^ shifted;
    family.xoroutForOnes = combo.refout ? Reflect(xr, w) : xr;
  }
  for (const CrcModel& known : CrcCatalogue()) {
    if (known.width == w && known.poly == model.poly && known.refout == model.refout &&
        (q.bits || known.refin == model.refin) && KnownAllows(q.known, known, q.bits) &&
        FitsEveryFrame(q, known, combo.sent)) {
      family.models.push_back(known.name);
    }
  }
  if (!FitsEveryFrame(q, family.model, combo.sent)) return;
  report.families.push_back(std::move(family));
}

// One combo's frames and candidate polys.
struct ComboWork {
  SearchCombo combo;
  ComboFrames frames;
  std::optional<CrcValue> xorKnown;
  PolyCandidates candidates;
};

CrcValue ValueGcd(CrcValue a, CrcValue b) {
  while (b != 0) a = std::exchange(b, ValueMod(a, b));
  return a;
}

// The polys and combos under which two frames of lengths L1 and L2 fit:
// xorout + init x^Li = Si mod poly has a solution exactly when the common
// factor of x^|L1 - L2| + 1 and the poly divides S1 + S2.
long long CountTwoFrameFits(const std::vector<ComboWork>& work, int w, long long& steps) {
  std::vector<Gf2Poly> sums;
  for (const ComboWork& item : work) sums.push_back(item.frames.s[0] ^ item.frames.s[1]);
  if (sums.empty()) return 0;
  const std::uint64_t d = static_cast<std::uint64_t>(
      std::abs(work[0].frames.lengthBits[0] - work[0].frames.lengthBits[1]));
  long long fits = 0;
  long long bytes = 256;
  for (const Gf2Poly& g : sums) bytes += g.Degree() / 8 + 1;
  steps += (1LL << (w - 1)) * bytes;
  ForEveryPoly(sums, w, [&](CrcValue poly, std::span<const CrcValue> remainders) {
    const CrcValue common = ValueGcd(poly, PowXMod(d, poly, w) ^ 1);
    for (CrcValue r : remainders) fits += ValueMod(r, common) == 0;
  });
  return fits;
}

// Searches every combo of the query.
SearchReport SearchOnce(const SearchQuery& q) {
  SearchReport report;
  report.width = q.width;
  report.bits = q.bits;
  report.skip = q.skip;
  report.gap = q.gap;
  report.trailer = q.trailer;
  report.frames = q.frames.size();
  std::vector<std::size_t> lengths;
  for (const auto& frame : q.frames) lengths.push_back(frame.size());
  std::sort(lengths.begin(), lengths.end());
  report.lengths =
      static_cast<std::size_t>(std::unique(lengths.begin(), lengths.end()) - lengths.begin());
  report.tried = Combos(q);

  const int w = q.width;
  long long budget = kBudget;
  long long fits = 0;  // polys and combos under which the frames fit
  // Each combo's frames and candidate polys; those that need every poly
  // tried are gathered first and tried together.
  std::vector<ComboWork> work;
  std::vector<Gf2Poly> multiples;
  std::vector<std::size_t> multipleOf;  // work index of each multiple
  for (const SearchCombo& combo : report.tried) {
    std::optional<ComboFrames> frames = Prepare(q, combo);
    if (!frames) {
      ++report.unreadable;
      continue;
    }
    // Reading the frames, and the greatest common divisor of multiples as
    // long as the longest frame (word steps).
    long longest = 0;
    for (long bits : frames->lengthBits) longest = std::max(longest, bits);
    report.work += frames->totalBits + 4 * (longest / 64) * (longest / 64);
    ComboWork item{combo, std::move(*frames), std::nullopt, {}};
    if (q.known.xorout) {
      item.xorKnown = combo.refout ? Reflect(*q.known.xorout, w) : *q.known.xorout;
    }
    if (q.known.poly) {
      item.candidates.polys = {*q.known.poly | (CrcValue{1} << w)};
    } else {
      item.candidates = CandidatePolys(item.frames.s, item.frames.lengthBits, w, q.known.init,
                                       item.xorKnown, budget);
    }
    if (item.candidates.everyPoly) {
      multiples.push_back(std::move(item.candidates.multiple));
      multipleOf.push_back(work.size());
    }
    work.push_back(std::move(item));
  }
  if (!multiples.empty() && !q.everyPoly) {
    report.open = true;
    report.everyPolySkipped = true;
    for (std::size_t i = 0; i < multiples.size(); ++i) {
      work[multipleOf[i]].candidates.open = true;
      work[multipleOf[i]].candidates.remainderDegree = multiples[i].Degree();
    }
  } else if (!multiples.empty()) {
    long long bytes = 256;
    for (const Gf2Poly& g : multiples) bytes += g.Degree() / 8 + 1;
    report.work += (1LL << (w - 1)) * bytes;
    std::vector<std::vector<CrcValue>> divided = PolysDividing(multiples, w);
    for (std::size_t i = 0; i < divided.size(); ++i) {
      work[multipleOf[i]].candidates.polys = std::move(divided[i]);
    }
  }

  for (const ComboWork& item : work) {
    const PolyCandidates& candidates = item.candidates;
    const long long solveCost = item.frames.totalBits + static_cast<long long>(q.frames.size()) * w;
    if (candidates.open) {
      report.open = true;
      report.remainderDegree = std::max(report.remainderDegree, candidates.remainderDegree);
      continue;
    }
    const long long cost = static_cast<long long>(candidates.polys.size()) * solveCost;
    if (w > kMaxEveryPolyWidth && cost > std::max(budget, 0LL)) {
      report.open = true;
      report.uncheckedPolys += static_cast<long long>(candidates.polys.size());
      continue;
    }
    budget -= cost;
    for (CrcValue poly : candidates.polys) {
      const std::optional<Gf2System> system = SolvePoly(q, item.frames, poly, item.xorKnown);
      if (!system) continue;
      // Past the listing limit the fits are only counted.
      if (++fits <= kMaxListed) AddFits(q, item.combo, poly, *system, item.frames, report);
    }
  }
  report.oneLength = report.lengths == 1;
  // One frame, or two of different lengths, give no multiple of the poly:
  // up to width 16 the polys that fit are counted.
  if (report.open && !q.known.poly && w <= kMaxEveryPolyWidth && !q.known.init && !q.known.xorout) {
    if (report.frames == 1) {  // every poly, with each readable way of reading the CRC
      report.fitCount = (1LL << (w - 1)) * static_cast<long long>(work.size());
    } else if (report.frames == 2 && report.lengths == 2) {
      report.fitCount = CountTwoFrameFits(work, w, report.work);
    }
  }

  // Catalogue models first.
  std::stable_sort(report.solutions.begin(), report.solutions.end(),
                   [](const CrcSolution& a, const CrcSolution& b) {
                     return !a.model.name.empty() && b.model.name.empty();
                   });
  if (!report.open && fits > kMaxListed) {
    report.open = true;
    report.fitCount = fits;
  }
  if (report.open) {
    report.solutions.clear();
    report.families.clear();
    const std::vector<SearchCombo> combos = report.tried;
    for (const CrcModel& known : CrcCatalogue()) {
      if (known.width != w || !KnownAllows(q.known, known, q.bits)) continue;
      for (const SearchCombo& combo : combos) {
        if (combo.refout != known.refout || (!q.bits && combo.refin != known.refin)) continue;
        if (FitsEveryFrame(q, known, combo.sent)) report.namedFits.push_back({known, combo.sent});
      }
    }
  }
  return report;
}

}  // namespace

std::optional<std::string> SearchProblem(const SearchQuery& q) {
  if (q.width < 1 || q.width > kMaxSearchWidth) {
    return "the width must be 1 to " + std::to_string(kMaxSearchWidth);
  }
  if (q.skip < 0 || q.gap < 0) return "--skip must not be negative";
  if (q.trailer < 0 || q.trailer > kMaxTrailer) {
    return "the trailer must be 0 to " + std::to_string(kMaxTrailer);
  }
  if (q.frames.empty()) return "no frames to search";
  if (q.frames.size() > kMaxSearchFrames) {
    return "at most " + std::to_string(kMaxSearchFrames) + " frames can be searched at once";
  }
  const std::size_t crc = static_cast<std::size_t>(CrcLength(q));
  const std::string unit = q.bits ? " bits" : " bytes";
  for (std::size_t i = 0; i < q.frames.size(); ++i) {
    const std::size_t size = q.frames[i].size();
    const std::string which = "frame " + std::to_string(i + 1);
    if (size > kMaxSearchFrameBytes * (q.bits ? 8 : 1)) {
      return which + " is longer than " + std::to_string(kMaxSearchFrameBytes * (q.bits ? 8 : 1)) +
             unit;
    }
    const std::size_t outside = static_cast<std::size_t>(q.skip + q.gap + q.trailer);
    if (size < crc + outside) {
      const std::size_t left = static_cast<std::size_t>(q.skip + q.gap);
      return which + " has " + std::to_string(size) + unit + ", fewer than the " +
             std::to_string(crc) + unit + " of its CRC" +
             (left > 0 ? " and the " + std::to_string(left) + " skipped" : std::string()) +
             (q.trailer > 0 ? " and the " + std::to_string(q.trailer) + " of its trailer"
                            : std::string());
    }
  }
  const CrcValue mask = CrcMask(q.width);
  const KnownParameters& k = q.known;
  if (k.poly && (*k.poly & ~mask || (*k.poly & 1) == 0)) {
    return "the known poly must fit the width and have its x^0 term (be odd)";
  }
  if ((k.init && *k.init & ~mask) || (k.xorout && *k.xorout & ~mask)) {
    return "a known init or xorout is wider than the width";
  }
  return std::nullopt;
}

int X1Power(CrcValue poly) {
  int power = 0;
  // x+1 divides a poly exactly when it has an even number of terms.
  while (poly > 1 && ValueMod(poly, 3) == 0) {
    poly = ValueDiv(poly, 3);
    ++power;
  }
  return power;
}

SearchReport SearchCrc(const SearchQuery& q, bool probe) {
  SearchReport report = SearchOnce(q);
  // Each probe repeats the search, so only short frames are probed.
  constexpr std::size_t kMaxProbedBytes = 1024;
  std::size_t total = 0;
  for (const auto& frame : q.frames) total += frame.size();
  if (report.Found() || !probe || total > kMaxProbedBytes * (q.bits ? 8 : 1)) return report;

  // Sync or start-of-frame bytes the CRC leaves out.
  const int maxSkip = q.bits ? 16 : 4;
  std::size_t shortest = total;
  for (const auto& frame : q.frames) shortest = std::min(shortest, frame.size());
  for (int extra = 1; extra <= maxSkip; ++extra) {
    SearchQuery skipped = q;
    skipped.skip = q.skip + extra;
    if (static_cast<std::size_t>(skipped.skip + q.gap + q.trailer + CrcLength(q)) >= shortest) {
      break;
    }
    const SearchReport tried = SearchOnce(skipped);
    report.work += tried.work;
    if (tried.Found() && !tried.open) {
      report.skipHint = skipped.skip;
      break;
    }
  }
  // One frame from another command or protocol. Fewer than four frames left
  // would fit by chance too often to tell.
  constexpr std::size_t kMaxLeaveOut = 16;
  if (q.frames.size() >= 5 && q.frames.size() <= kMaxLeaveOut) {
    for (std::size_t i = 0; i < q.frames.size() && !report.fitsWithout; ++i) {
      SearchQuery fewer = q;
      fewer.frames.erase(fewer.frames.begin() + static_cast<std::ptrdiff_t>(i));
      const SearchReport tried = SearchOnce(fewer);
      report.work += tried.work;
      if (tried.Found() && !tried.open) report.fitsWithout = i;
    }
  }
  return report;
}

}  // namespace vantrel
