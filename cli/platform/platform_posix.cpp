// POSIX systems: the streams are bytes already, the arguments arrive as the
// user's bytes and a closed pipe ends the program by SIGPIPE.
#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "platform.h"

namespace vantrel::platform {

void UseBinaryStreams() {}

std::vector<std::string> Arguments(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

std::ostream& Output() { return std::cout; }
std::ostream& ErrorOutput() { return std::cerr; }

// isatty() returns 1 for a terminal on POSIX, but only "not zero" is promised.
bool IsStyledTerminal(int fd) { return isatty(fd) != 0; }

const char* TerminalType() { return std::getenv("TERM"); }

}  // namespace vantrel::platform
