// The readable output: one block of five lines per entry, and the one-line
// report of a refused entry.
#pragma once

#include <ostream>
#include <string>

#include "entry_run.h"

namespace vantrel::cli {

// Writes "Entry: ENTRY" (bold on a terminal), then one line per result:
// the name padded to the longest name, two blanks, the result text and,
// where one applies, two blanks and the catalogue name.
void WriteHumanBlock(std::ostream& out, const std::u16string& entry, const EntryOutcome& outcome,
                     bool terminal);

// "vantrel-crc: [WHERE: ]entry "ENTRY": REASON", the entry quoted and
// escaped as in JSON and cut short after 32 characters.
std::string RefusalLine(const std::string& where, const std::u16string& entry, const Refusal& why);

}  // namespace vantrel::cli
