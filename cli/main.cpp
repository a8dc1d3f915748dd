// Entry point of vantrel-crc: hands the arguments and standard streams to
// the tool's run.
#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "cli.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  // Bold text only on a terminal, and not when NO_COLOR asks for none.
  const char* noColor = std::getenv("NO_COLOR");
  const bool terminal = isatty(STDOUT_FILENO) == 1 && (noColor == nullptr || *noColor == '\0');
  return vantrel::cli::Run(args, std::cin, std::cout, std::cerr, terminal);
}
