#include "every_poly.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace vantrel {
namespace {

// The multiple's coefficients as bytes, highest first, padded with zero
// coefficients at the top to whole bytes.
std::vector<std::uint8_t> TopFirstBytes(const Gf2Poly& g) {
  const int bits = g.Degree() + 1;
  const std::size_t count = static_cast<std::size_t>((bits + 7) / 8);
  std::vector<std::uint8_t> bytes(count);
  const std::vector<std::uint64_t>& words = g.Words();
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t low = 8 * (count - 1 - i);  // power of the byte's lowest coefficient
    bytes[i] = static_cast<std::uint8_t>(words[low / 64] >> (low % 64));
  }
  return bytes;
}

// Multiples of one size whose top bytes agree: the remainder of the
// shared bytes is computed once per poly. The ways of reading a CRC that
// share refin give multiples that differ only in their lowest bytes.
struct Cluster {
  std::size_t leader = 0;
  std::size_t shared = 0;  // top bytes every member has alike
  std::vector<std::size_t> members;
};

std::vector<Cluster> Clusters(const std::vector<std::vector<std::uint8_t>>& bytes) {
  std::vector<Cluster> clusters;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    bool joined = false;
    for (Cluster& c : clusters) {
      const std::vector<std::uint8_t>& leader = bytes[c.leader];
      if (leader.size() != bytes[i].size()) continue;
      const std::size_t common = static_cast<std::size_t>(
          std::mismatch(leader.begin(), leader.end(), bytes[i].begin()).first - leader.begin());
      if (2 * common < leader.size()) continue;
      c.shared = std::min(c.shared, common);
      c.members.push_back(i);
      joined = true;
      break;
    }
    if (!joined) clusters.push_back({i, bytes[i].size(), {i}});
  }
  return clusters;
}

}  // namespace

void ForEveryPoly(std::span<const Gf2Poly> multiples, int width,
                  const std::function<void(CrcValue, std::span<const CrcValue>)>& each) {
  std::vector<std::vector<std::uint8_t>> bytes;
  for (const Gf2Poly& g : multiples) bytes.push_back(TopFirstBytes(g));
  const std::vector<Cluster> clusters = Clusters(bytes);
  std::vector<CrcValue> remainders(multiples.size());
  const std::uint32_t mask = (std::uint32_t{1} << width) - 1;
  const std::uint32_t top = std::uint32_t{1} << width;
  const std::uint32_t middles = width == 1 ? 1 : std::uint32_t{1} << (width - 1);
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t m = 0; m < middles; ++m) {
    const std::uint32_t low = width == 1 ? 1 : (m << 1) | 1;  // the poly without x^width
    // table[h] = h x^width mod poly, built from the eight powers.
    std::uint32_t power = low;  // x^width mod poly
    for (int j = 0; j < 8; ++j) {
      table[std::size_t{1} << j] = power;
      power <<= 1;
      if (power & top) power ^= top | low;
    }
    for (std::size_t h = 3; h < 256; ++h) {
      if (h & (h - 1)) table[h] = table[h & (h - 1)] ^ table[h & (~h + 1)];
    }
    const auto reduce = [&](std::uint32_t r, const std::uint8_t* p, const std::uint8_t* end) {
      for (; p != end; ++p) {
        r = (r << 8) | *p;
        r = (r & mask) ^ table[r >> width];
      }
      return r;
    };
    for (const Cluster& c : clusters) {
      const std::uint8_t* lead = bytes[c.leader].data();
      const std::uint32_t shared = reduce(0, lead, lead + c.shared);
      for (std::size_t i : c.members) {
        const std::vector<std::uint8_t>& own = bytes[i];
        remainders[i] = reduce(shared, own.data() + c.shared, own.data() + own.size());
      }
    }
    each(CrcValue{top | low}, remainders);
  }
}

std::vector<std::vector<CrcValue>> PolysDividing(std::span<const Gf2Poly> multiples, int width) {
  std::vector<std::vector<CrcValue>> out(multiples.size());
  ForEveryPoly(multiples, width, [&](CrcValue poly, std::span<const CrcValue> remainders) {
    for (std::size_t i = 0; i < remainders.size(); ++i) {
      if (remainders[i] == 0) out[i].push_back(poly);
    }
  });
  return out;
}

}  // namespace vantrel
