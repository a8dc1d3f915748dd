// Entry point of vantrel-crc: hands the arguments, standard input as a
// descriptor and the standard streams to the tool's run.
#include <cstdlib>
#include <iostream>

#include "cli.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  vantrel::platform::UseBinaryStreams();
  const std::vector<std::string> args = vantrel::platform::Arguments(argc, argv);
  const bool bold =
      vantrel::cli::ShowsBold(vantrel::platform::IsStyledTerminal(1),
                              vantrel::platform::TerminalType(), std::getenv("NO_COLOR"));
  vantrel::cli::DescriptorSource in(0);
  return vantrel::cli::Run(args, in, vantrel::platform::Output(), vantrel::platform::ErrorOutput(),
                           bold);
}
