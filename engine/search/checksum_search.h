// The search beyond one known width and one known range: every CRC width
// from 1 to 64 and every algorithm beside the CRCs (XOR, sums, Fletcher,
// Adler) in one run, the check field a fixed number of trailing units
// before the end, and the covered range found among those that start up to
// kMaxRangeStart units in and end up to kMaxRangeGap units before the
// check. Each width comes with the odds of a chance fit at that width.
//
//   ChecksumQuery query;            // no width: every width and algorithm
//   query.frames = frames;
//   query.rangeAuto = true;
//   const ChecksumSearchReport report = SearchChecksums(query);
//   for (const WidthFits& w : report.widths) ...  // w.fits, w.crcOdds
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "crc_search.h"
#include "engine/frames/chance_odds.h"
#include "engine/frames/checksum.h"

namespace vantrel {

inline constexpr int kMaxRangeStart = 16;
inline constexpr int kMaxRangeGap = 4;
// Steps (frame bits read, every-poly table steps) one run with rangeAuto
// may spend over all its widths and ranges, about a second, each width its
// share of what is left; past it ranges are left open and counted. Without
// rangeAuto each width's one range is searched in full.
inline constexpr long long kSearchBudget = 1LL << 27;

struct ChecksumQuery {
  std::optional<int> width;  // nullopt: every width 1 to kMaxSearchWidth
  bool bits = false;         // bit frames: CRCs only, the algorithms add bytes
  int skip = 0;              // without rangeAuto: the range starts here, ends at the check
  bool rangeAuto = false;
  int trailer = 0;         // units after the check, 0 to kMaxTrailer
  bool algorithms = true;  // try the algorithms of the widths searched
  std::vector<std::vector<std::uint8_t>> frames;
  KnownParameters known;  // poly, init and xorout only with a width
};

// An algorithm that gives every frame's check value, sent in that order.
struct AlgorithmFit {
  const AlgorithmModel* algorithm = nullptr;
  SentOrder sent = SentOrder::kMsbFirst;
};

// What fits with the check covering one range of each frame.
struct RangeFits {
  int start = 0;  // units left out at the start
  int gap = 0;    // units left out between the range and the check
  // The frames share their first sharedStart units, so a CRC whose range
  // starts anywhere up to there fits too (with another init): the frames
  // cannot tell those ranges apart, and the widest is reported.
  int sharedStart = 0;
  // Catalogue models among the same fits over a range that starts within
  // the shared units: (start, model).
  std::vector<std::pair<int, CrcSolution>> namedLater;
  SearchReport crc;
  std::vector<AlgorithmFit> algorithms;

  bool Found() const {
    return !crc.solutions.empty() || !crc.families.empty() || !algorithms.empty();
  }
};

// Everything found at one width.
struct WidthFits {
  int width = 0;
  std::vector<RangeFits> fits;  // the ranges where something fits, widest first
  // When nothing fits: the report of the first range tried (its combos,
  // hints and open state). Without a width and with more than 8 frames, it
  // covers the 8 shortest frames alone (unfitFirstFrames): nothing fits
  // them, so nothing fits all, and the hints are left out.
  SearchReport unfit;
  bool unfitFirstFrames = false;
  bool open = false;  // too few frames: more CRCs fit than are worth listing
  int rangesTried = 0;
  // Ranges left open because searching them would take more than one run
  // may spend (few frames or long ones, many ranges).
  int rangesUnsearched = 0;
  // The odds of a chance fit at this width: of a CRC, from the polys,
  // readings and ranges tried (init and xorout solved), and of an
  // algorithm, from the algorithms, orders and ranges tried.
  ChanceOdds crcOdds;
  ChanceOdds algorithmOdds;

  bool Found() const { return !fits.empty(); }
};

struct ChecksumSearchReport {
  bool bits = false;
  std::size_t frames = 0;
  std::size_t lengths = 0;        // distinct frame lengths
  std::vector<WidthFits> widths;  // every width searched, narrowest first

  bool Found() const;
  // Nothing found and some width left open.
  bool Open() const;
};

// Why the query cannot be searched, or nullopt when it can.
std::optional<std::string> ChecksumSearchProblem(const ChecksumQuery& query);

// Searches a query that ChecksumSearchProblem accepts.
ChecksumSearchReport SearchChecksums(const ChecksumQuery& query);

// The units every frame starts with alike.
std::size_t SharedStart(const std::vector<std::vector<std::uint8_t>>& frames);

}  // namespace vantrel
