// vantrel-crc: the four CRC-16 results of the window, or the CRC of one
// model, for entries given as arguments or read line by line from standard
// input; and the catalogue of models.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "frame_input.h"

namespace vantrel::cli {

// Runs the tool over args (without the program name), reading entries from
// in when args name none. Returns the exit status: 0 when every entry was
// computed, 1 when an entry was refused, the input could not be read or the
// output could not be written, 2 for a usage error. Touches nothing but the
// three streams, but for the files "code --output DIR" writes.
int Run(const std::vector<std::string>& args, ByteSource& in, std::ostream& out, std::ostream& err,
        bool outIsTerminal);

// The same with entries read from an input stream.
int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err, bool outIsTerminal);

// Whether output on this terminal gets bold: only a terminal that can show
// it (TERM set, and not "dumb"), and not when NO_COLOR is set and not empty.
bool ShowsBold(bool isTerminal, const char* term, const char* noColor);

}  // namespace vantrel::cli
