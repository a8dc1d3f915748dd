// What "vantrel-crc search" writes: a readable report, or one JSON object.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "engine/search/crc_search.h"

namespace vantrel::cli {

// The solution the report points to: the first with a catalogue name, else
// the first; null when there is none.
const CrcSolution* FirstSolution(const SearchReport& report);

// The solutions as a table, the families, and where nothing or too much
// fits, what was tried and what to do next.
void WriteSearchReport(std::ostream& out, const SearchReport& report);

// One line: {"width", "bits", "skip", "frames", "tried", "found",
// "solutions", "families", "open", "fits", "named_fits", "hints"}.
void WriteSearchJson(std::ostream& out, const SearchReport& report,
                     const std::vector<std::string>& frames);

}  // namespace vantrel::cli
