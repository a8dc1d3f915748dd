// The frame commands of vantrel-crc: append, check, identify and
// protocols. Each returns the exit status and touches only its streams.
#pragma once

#include <ostream>

#include "command_arguments.h"
#include "frame_input.h"

namespace vantrel::cli {

int RunAppend(const CommandOptions& options, ByteSource& in, std::ostream& out, std::ostream& err);
int RunCheck(const CommandOptions& options, ByteSource& in, std::ostream& out, std::ostream& err);
int RunIdentify(const CommandOptions& options, ByteSource& in, std::ostream& out,
                std::ostream& err);
int RunProtocols(const CommandOptions& options, std::ostream& out);

}  // namespace vantrel::cli
