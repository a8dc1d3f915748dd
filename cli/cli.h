// vantrel-crc: the four CRC-16 results of the window for entries given as
// arguments or read line by line from standard input.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace vantrel::cli {

// Runs the tool over args (without the program name), reading entries from
// in when args name none. Returns the exit status: 0 when every entry was
// computed, 1 when an entry was refused or the output could not be written,
// 2 for a usage error. Touches nothing but the three streams.
int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err, bool outIsTerminal);

}  // namespace vantrel::cli
