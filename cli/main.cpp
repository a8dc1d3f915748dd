// Entry point of vantrel-crc: hands the arguments, standard input as a
// descriptor and the standard streams to the tool's run.
#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "cli.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const bool bold = vantrel::cli::ShowsBold(isatty(STDOUT_FILENO) == 1, std::getenv("TERM"),
                                            std::getenv("NO_COLOR"));
  vantrel::cli::DescriptorSource in(STDIN_FILENO);
  return vantrel::cli::Run(args, in, std::cout, std::cerr, bold);
}
