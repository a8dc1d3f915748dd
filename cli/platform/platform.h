// What differs between the operating systems for vantrel-crc, kept in this
// one place: the standard streams as bytes, the arguments as UTF-8, and
// whether standard output is a terminal that shows bold.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vantrel::platform {

// Sets standard input, output and error to pass bytes unchanged: no
// line-end translation and no end-of-file byte (0x1A), as Windows' text
// mode would do.
void UseBinaryStreams();

// The program's arguments without its name, in UTF-8. On Windows they are
// taken from the UTF-16 command line, not from the ANSI code page.
std::vector<std::string> Arguments(int argc, char** argv);

// Standard output and error for the run. A write to a closed pipe ends the
// program at once and quietly, as SIGPIPE does on POSIX systems.
std::ostream& Output();
std::ostream& ErrorOutput();

// Whether the descriptor is a terminal that shows bold: any terminal on
// POSIX systems (TERM then decides); on Windows a console with virtual
// terminal processing, which is switched on here where the console takes
// it. Files, pipes and the null device are not.
bool IsStyledTerminal(int fd);

// The terminal's type that the bold check reads: TERM. A Windows console
// that takes virtual terminal sequences needs no TERM: unset, it stands as
// "vt100".
const char* TerminalType();

}  // namespace vantrel::platform
