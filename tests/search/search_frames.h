// Frames that end with their CRC as sent, built with the CRC core, for the
// search tests and benchmarks.
#pragma once

#include <cstdint>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include "engine/crc/crc_engine.h"
#include "engine/frames/checksum.h"
#include "engine/search/crc_search.h"

namespace vantrel::testing {

// data followed by the model's CRC of data[skip..]: ceil(width / 8) bytes
// (or width bits), in the given order.
inline std::vector<std::uint8_t> WithCrc(const CrcModel& model, std::vector<std::uint8_t> data,
                                         bool bits, SentOrder sent, std::size_t skip = 0) {
  const CrcEngine engine(model);
  const std::span<const std::uint8_t> covered(data.data() + skip, data.size() - skip);
  const CrcValue crc = bits ? engine.Bits(covered) : engine.Bytes(covered);
  const int unit = bits ? 1 : 8;
  const int n = bits ? model.width : (model.width + 7) / 8;
  for (int i = 0; i < n; ++i) {
    const int index = sent == SentOrder::kMsbFirst ? n - 1 - i : i;
    data.push_back(static_cast<std::uint8_t>((crc >> (unit * index)) & ((1u << unit) - 1)));
  }
  return data;
}

using vantrel::NaturalOrder;

// count random frames of minLength to maxLength bytes (bits), with their CRC.
inline std::vector<std::vector<std::uint8_t>> RandomFrames(const CrcModel& model, int count,
                                                           std::size_t minLength,
                                                           std::size_t maxLength, bool bits,
                                                           SentOrder sent, unsigned seed,
                                                           std::size_t skip = 0) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<std::size_t> length(minLength, maxLength);
  std::uniform_int_distribution<int> value(0, bits ? 1 : 255);
  std::vector<std::vector<std::uint8_t>> frames;
  for (int i = 0; i < count; ++i) {
    std::vector<std::uint8_t> data(length(random));
    for (std::uint8_t& b : data) b = static_cast<std::uint8_t>(value(random));
    frames.push_back(WithCrc(model, std::move(data), bits, sent, skip));
  }
  return frames;
}

// data, then the checksum's value of data[skip .. size - gap] in the given
// order, then the trailer.
inline std::vector<std::uint8_t> WithCheck(const Checksum& sum, std::vector<std::uint8_t> data,
                                           SentOrder sent, std::size_t skip = 0,
                                           std::size_t gap = 0,
                                           const std::vector<std::uint8_t>& trailer = {}) {
  const std::span<const std::uint8_t> covered(data.data() + skip, data.size() - gap - skip);
  const std::vector<std::uint8_t> field = sum.Sent(sum.Compute(covered), sent);
  data.insert(data.end(), field.begin(), field.end());
  data.insert(data.end(), trailer.begin(), trailer.end());
  return data;
}

// count frames of random bytes, minLength to maxLength long before their
// check, each with the checksum's value covering all but its first skip
// bytes, and the trailer.
inline std::vector<std::vector<std::uint8_t>> RandomChecked(
    const Checksum& sum, int count, std::size_t minLength, std::size_t maxLength, SentOrder sent,
    unsigned seed, std::size_t skip = 0, const std::vector<std::uint8_t>& trailer = {}) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<std::size_t> length(minLength, maxLength);
  std::vector<std::vector<std::uint8_t>> frames;
  for (int i = 0; i < count; ++i) {
    std::vector<std::uint8_t> data(length(random) + skip);
    for (std::uint8_t& b : data) b = static_cast<std::uint8_t>(random());
    frames.push_back(WithCheck(sum, std::move(data), sent, skip, 0, trailer));
  }
  return frames;
}

using Parameters =
    std::tuple<CrcValue, CrcValue, bool, bool, CrcValue>;  // poly init refin refout xorout

// Every parameter set of the width that gives every frame's CRC (one byte).
inline std::set<Parameters> TryEverySet(const SearchQuery& q) {
  std::set<Parameters> fits;
  const CrcValue size = CrcValue{1} << q.width;
  for (CrcValue poly = 1; poly < size; poly += 2) {
    for (bool refin : {false, true}) {
      for (bool refout : {false, true}) {
        for (CrcValue init = 0; init < size; ++init) {
          CrcModel m;
          m.width = q.width;
          m.poly = poly;
          m.init = init;
          m.refin = refin;
          m.refout = refout;
          const CrcEngine engine(m);
          auto crc = [&](const std::vector<std::uint8_t>& f) {
            return engine.Bytes(std::span<const std::uint8_t>(f.data(), f.size() - 1));
          };
          const CrcValue xorout = crc(q.frames[0]) ^ q.frames[0].back();
          bool all = true;
          for (const auto& f : q.frames) all = all && (crc(f) ^ xorout) == f.back();
          if (all) fits.insert({poly, init, refin, refout, xorout});
        }
      }
    }
  }
  return fits;
}

}  // namespace vantrel::testing
