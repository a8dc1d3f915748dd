// "vantrel-crc search": finds the CRC parameters of frames that carry their
// CRC, from the arguments or from standard input.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "frame_input.h"

namespace vantrel::cli {

// Runs the search over args (the arguments after "search"). Returns 0 when
// some parameter set fits every frame, 1 when none does, a frame cannot be
// read or the output cannot be written, 2 for a usage error.
int RunSearch(const std::vector<std::string>& args, ByteSource& in, std::ostream& out,
              std::ostream& err);

}  // namespace vantrel::cli
