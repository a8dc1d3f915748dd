// The --json output: one object per entry on one line.
#pragma once

#include <ostream>
#include <string>

#include "entry_run.h"

namespace vantrel::cli {

// {"entry": ..., "mode": "byte"|"bit", "start": "0000h"|"FFFFh"|"3791h",
//  "complement": true|false, "results": [{"name", "text", "register",
//  "model"} x 4]} for a computed entry, {"entry": ..., "error": ...} for a
// refused one.
void WriteJsonLine(std::ostream& out, const std::u16string& entry, const Settings& settings,
                   const EntryOutcome& outcome);

}  // namespace vantrel::cli
