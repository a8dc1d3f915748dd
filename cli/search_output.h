// What "vantrel-crc search" writes: a readable report, or one JSON object.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "engine/search/checksum_search.h"
#include "engine/search/crc_search.h"

namespace vantrel::cli {

// The solution the report points to: the first with a catalogue name, else
// the first; null when there is none.
const CrcSolution* FirstSolution(const SearchReport& report);

// The solutions as a table, the families, and where nothing or too much
// fits, what was tried and what to do next.
void WriteSearchReport(std::ostream& out, const SearchReport& report);

// One line: {"width", "bits", "frames", "found", "skip", "gap", "trailer",
// "tried", "solutions", "families", "open", "fits", "remainder_degree",
// "named_fits", "hints"}.
void WriteSearchJson(std::ostream& out, const SearchReport& report,
                     const std::vector<std::string>& frames);

// The search as asked for, for the JSON record.
struct SearchQueryText {
  int width = 0;  // 0: every width
  int skip = 0;
  int trailer = 0;
  bool rangeAuto = false;
};

// The fits of each width searched: with one width as WriteSearchReport
// writes it, with the algorithms that fit and the odds of a chance fit;
// without one (everyWidth), a summary line, then each width that fits.
void WriteChecksumReport(std::ostream& out, const ChecksumSearchReport& report, bool rangeAuto,
                         bool everyWidth);

// One line: {"width" (null for every width), "bits", "skip", "trailer",
// "range", "frames", "found", "open", "widths": [{"width", "found", "open",
// "ranges_tried", "ranges_unsearched", "odds": {"crc", "algorithm"}, "fits":
// [{"start", "gap", "shared_start", ...the report's fields, "algorithms"}],
// "nothing"}]}; with one width and range, that report's fields at the top
// too, as WriteSearchJson gives them.
void WriteChecksumJson(std::ostream& out, const ChecksumSearchReport& report,
                       const SearchQueryText& query, const std::vector<std::string>& frames);

// One line for a search that could not run: {"error", "frames", "found":
// false, "open": false}.
void WriteSearchErrorJson(std::ostream& out, std::string_view error,
                          const std::vector<std::string>& frames);

}  // namespace vantrel::cli
