// vantrel-crc models [--width N] [--json]: the catalogue of CRC models with
// every parameter, check value, residue and alias.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vantrel::cli {

// Runs the command over its arguments (those after "models"). Returns the
// exit status: 0, or 2 for a usage error.
int RunModels(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace vantrel::cli
