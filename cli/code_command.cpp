// vantrel-crc code: source code for a CRC model (C, Python, Verilog or
// VHDL), on standard output or written into a folder.
#include "code_output.h"
#include "command_runs.h"
#include "model_options.h"

namespace vantrel::cli {

int RunCode(const CommandLine& line) {
  const ModelChoice choice = ChooseModel(ModelArgumentsFrom(line.given));
  if (!choice.model) {
    const std::string error = ModelArgumentsFrom(line.given).Any()
                                  ? choice.error
                                  : "code needs a model: --model NAME or its parameters";
    return UsageError(line, error);
  }
  return WriteCodeFor(line, *choice.model, "--lang");
}

}  // namespace vantrel::cli
