// The search over widths, algorithms and covered ranges: a CRC search of
// one width and range per pair, the algorithms computed over each range
// directly, and the odds of each width from how many sets were tried.
#include "checksum_search.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace vantrel {
namespace {

struct Range {
  int start = 0;
  int gap = 0;
};

std::size_t Shortest(const ChecksumQuery& q) {
  std::size_t shortest = q.frames.empty() ? 0 : q.frames[0].size();
  for (const auto& frame : q.frames) shortest = std::min(shortest, frame.size());
  return shortest;
}

std::size_t FieldUnits(const ChecksumQuery& q, int width) {
  return q.bits ? static_cast<std::size_t>(width) : SentByteCount(width);
}

// The ranges tried at a width: with rangeAuto every start up to
// kMaxRangeStart and gap up to kMaxRangeGap that leave the check and
// trailer room; otherwise the one from skip to the check. For a CRC with
// its init unknown, starts within the frames' shared first units give the
// same fits, so only the first of them is tried.
std::vector<Range> Ranges(const ChecksumQuery& q, int width, int shared) {
  const std::size_t outside = FieldUnits(q, width) + static_cast<std::size_t>(q.trailer);
  const std::size_t shortest = Shortest(q);
  if (!q.rangeAuto) return {{q.skip, 0}};
  std::vector<Range> ranges;
  for (int gap = 0; gap <= kMaxRangeGap; ++gap) {
    for (int start = 0; start <= kMaxRangeStart; ++start) {
      if (static_cast<std::size_t>(start + gap) + outside > shortest) break;
      if (start > 0 && start <= shared) continue;
      ranges.push_back({start, gap});
    }
  }
  return ranges;
}

// Whether the algorithm gives every frame's value over the range, sent in
// the given order.
bool AlgorithmFits(const ChecksumQuery& q, const Checksum& sum, Range range, SentOrder order) {
  const std::size_t field = sum.SentSize();
  for (const auto& frame : q.frames) {
    const std::size_t at = frame.size() - field - static_cast<std::size_t>(q.trailer);
    const std::size_t start = static_cast<std::size_t>(range.start);
    const std::span<const std::uint8_t> data(frame.data() + start,
                                             at - static_cast<std::size_t>(range.gap) - start);
    const std::optional<CrcValue> sent = sum.Read({frame.data() + at, field}, order);
    if (!sent || *sent != sum.Compute(data)) return false;
  }
  return true;
}

// Frames a search of many frames tries first, on each range but the first.
constexpr std::size_t kFirstFrames = 8;

// The kFirstFrames shortest frames, in their order.
std::vector<std::vector<std::uint8_t>> FirstFrames(
    const std::vector<std::vector<std::uint8_t>>& frames) {
  std::vector<std::size_t> order(frames.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return frames[a].size() < frames[b].size();
  });
  order.resize(kFirstFrames);
  std::sort(order.begin(), order.end());
  std::vector<std::vector<std::uint8_t>> first;
  for (std::size_t i : order) first.push_back(frames[i]);
  return first;
}

std::size_t DistinctLengths(const ChecksumQuery& q) {
  std::vector<std::size_t> lengths;
  for (const auto& frame : q.frames) lengths.push_back(frame.size());
  std::sort(lengths.begin(), lengths.end());
  return static_cast<std::size_t>(std::unique(lengths.begin(), lengths.end()) - lengths.begin());
}

// The widths searched: the one given, or each whose check and trailer fit
// in the shortest frame.
std::vector<int> Widths(const ChecksumQuery& q) {
  if (q.width) return {*q.width};
  std::vector<int> widths;
  for (int w = 1; w <= kMaxSearchWidth; ++w) {
    if (FieldUnits(q, w) + static_cast<std::size_t>(q.trailer + q.skip) <= Shortest(q)) {
      widths.push_back(w);
    }
  }
  return widths;
}

WidthFits SearchWidth(const ChecksumQuery& q, int w, std::size_t lengths, long long& budget) {
  WidthFits out;
  out.width = w;
  const int shared =
      q.known.init ? 0
                   : static_cast<int>(std::min<std::size_t>(SharedStart(q.frames), kMaxRangeStart));
  std::map<std::pair<int, int>, RangeFits> found;  // by (start + gap, start)
  std::size_t combos = 0;
  const std::vector<Range> crcRanges = Ranges(q, w, q.rangeAuto ? shared : 0);
  for (const Range& range : crcRanges) {
    SearchQuery sq;
    sq.width = w;
    sq.bits = q.bits;
    sq.skip = range.start;
    sq.gap = range.gap;
    sq.trailer = q.trailer;
    sq.frames = q.frames;
    sq.known = q.known;
    // The one range of a query without rangeAuto is always searched in
    // full; with rangeAuto, ranges past the budget are left open.
    if (q.rangeAuto && budget <= 0) {
      ++out.rangesUnsearched;
      out.open = true;
      continue;
    }
    // Many frames: a few of them first. What fits every frame fits those,
    // so where nothing fits them nothing fits at all. With a width, the
    // first range is searched in full for its explanations all the same.
    const bool first = &range == &crcRanges.front();
    if (q.frames.size() > kFirstFrames && !(first && q.width)) {
      SearchQuery few = sq;
      few.frames = FirstFrames(q.frames);
      SearchReport shortest = SearchCrc(few, false);
      budget -= shortest.work;
      if (!shortest.open && shortest.solutions.empty() && shortest.families.empty()) {
        combos = std::max(combos, shortest.tried.size());
        if (first && !out.open) {
          out.unfit = std::move(shortest);
          out.unfitFirstFrames = true;
        }
        continue;
      }
    }
    SearchReport report = SearchCrc(sq, !q.rangeAuto);
    budget -= report.work;
    out.rangesUnsearched += report.everyPolySkipped;
    combos = std::max(combos, report.tried.size());
    if (report.open) {
      if (!out.open) out.unfit = report;
      out.open = true;
      continue;
    }
    if (report.solutions.empty() && report.families.empty()) {
      if (first && !out.open) out.unfit = std::move(report);
      continue;
    }
    RangeFits& fits = found[{range.start + range.gap, range.start}];
    fits.start = range.start;
    fits.gap = range.gap;
    if (q.rangeAuto && range.start == 0) {
      // Only starts that leave the gap, the check and the trailer room.
      const std::size_t outside =
          FieldUnits(q, w) + static_cast<std::size_t>(q.trailer + range.gap);
      const std::size_t room = Shortest(q) > outside ? Shortest(q) - outside : 0;
      fits.sharedStart =
          static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(shared), room));
    }
    fits.crc = std::move(report);
    // The same fits over ranges that start within the shared units, where
    // a catalogue model may be the one behind them.
    for (int start = 1; start <= fits.sharedStart && !fits.crc.solutions.empty(); ++start) {
      SearchQuery later = sq;
      later.skip = start;
      for (const CrcSolution& s : SearchCrc(later, false).solutions) {
        if (!s.model.name.empty()) fits.namedLater.push_back({start, s});
      }
    }
  }
  out.rangesTried = static_cast<int>(crcRanges.size());

  double algorithmSets = 0;
  if (q.algorithms && !q.bits) {
    const std::vector<Range> ranges = Ranges(q, w, 0);
    for (const AlgorithmModel& model : ChecksumAlgorithms()) {
      if (model.width != w) continue;
      const Checksum sum(model);
      const std::vector<SentOrder> orders =
          sum.SentSize() == 1 ? std::vector<SentOrder>{SentOrder::kMsbFirst}
                              : std::vector<SentOrder>{SentOrder::kMsbFirst, SentOrder::kLsbFirst};
      algorithmSets += static_cast<double>(orders.size() * ranges.size());
      for (const Range& range : ranges) {
        for (SentOrder order : orders) {
          if (!AlgorithmFits(q, sum, range, order)) continue;
          RangeFits& fits = found[{range.start + range.gap, range.start}];
          fits.start = range.start;
          fits.gap = range.gap;
          fits.algorithms.push_back({&model, order});
        }
      }
    }
  }
  for (auto& [key, fits] : found) {
    if (fits.crc.width == 0) {  // algorithms alone at this range
      fits.crc.width = w;
      fits.crc.bits = q.bits;
      fits.crc.skip = fits.start;
      fits.crc.gap = fits.gap;
      fits.crc.trailer = q.trailer;
      fits.crc.frames = q.frames.size();
      fits.crc.lengths = lengths;
    }
    out.fits.push_back(std::move(fits));
  }
  if (out.fits.empty() && out.unfit.width == 0) {
    out.unfit.width = w;
    out.unfit.bits = q.bits;
    out.unfit.frames = q.frames.size();
    out.unfit.lengths = lengths;
  }

  const int fieldBits = q.bits ? w : 8 * static_cast<int>(SentByteCount(w));
  const double polys = q.known.poly ? 1.0 : std::exp2(std::max(0, w - 1));
  const TriedSets crcSets{
      polys * static_cast<double>(combos) * out.rangesTried, fieldBits,
      std::min(fieldBits * static_cast<int>(q.frames.size()),
               SearchSolvedBits(w, lengths, q.known.init.has_value(), q.known.xorout.has_value()))};
  const TriedSets algorithmShape{algorithmSets, 8 * static_cast<int>(SentByteCount(w)), 0};
  out.crcOdds = ChanceOfFit(crcSets, {&crcSets, 1}, q.frames.size());
  out.algorithmOdds = ChanceOfFit(algorithmShape, {&algorithmShape, 1}, q.frames.size());
  return out;
}

}  // namespace

std::size_t SharedStart(const std::vector<std::vector<std::uint8_t>>& frames) {
  if (frames.empty()) return 0;
  std::size_t shared = frames[0].size();
  for (const auto& frame : frames) {
    const auto [a, b] =
        std::mismatch(frames[0].begin(), frames[0].end(), frame.begin(), frame.end());
    shared = std::min(shared, static_cast<std::size_t>(a - frames[0].begin()));
  }
  return shared;
}

bool ChecksumSearchReport::Found() const {
  return std::any_of(widths.begin(), widths.end(), [](const WidthFits& w) { return w.Found(); });
}

bool ChecksumSearchReport::Open() const {
  return !Found() &&
         std::any_of(widths.begin(), widths.end(), [](const WidthFits& w) { return w.open; });
}

std::optional<std::string> ChecksumSearchProblem(const ChecksumQuery& q) {
  if (q.width && (*q.width < 1 || *q.width > kMaxSearchWidth)) {
    return "the width must be 1 to " + std::to_string(kMaxSearchWidth);
  }
  if (!q.width && (q.known.poly || q.known.init || q.known.xorout)) {
    return "a known poly, init or xorout needs the width";
  }
  if (q.rangeAuto && q.skip != 0) return "the range is found from the frames: leave out --skip";
  SearchQuery sq;
  sq.width = q.width.value_or(1);
  sq.bits = q.bits;
  sq.skip = q.skip;
  sq.trailer = q.trailer;
  sq.frames = q.frames;
  sq.known = q.known;
  if (!q.width && !q.bits) sq.width = 8;  // the narrowest check: one byte
  return SearchProblem(sq);
}

ChecksumSearchReport SearchChecksums(const ChecksumQuery& q) {
  ChecksumSearchReport report;
  report.bits = q.bits;
  report.frames = q.frames.size();
  report.lengths = DistinctLengths(q);
  // Each width may spend its share of what is left, so that long frames
  // leave the wide widths their ranges too.
  long long left = kSearchBudget;
  const std::vector<int> widths = Widths(q);
  for (std::size_t i = 0; i < widths.size(); ++i) {
    long long share = left / static_cast<long long>(widths.size() - i);
    const long long before = share;
    report.widths.push_back(SearchWidth(q, widths[i], report.lengths, share));
    left -= before - share;
  }
  return report;
}

}  // namespace vantrel
