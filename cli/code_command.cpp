// vantrel-crc code: source code for a CRC model (C, Python, Verilog or
// VHDL), on standard output or written into a folder.
#include "code_output.h"
#include "command_runs.h"
#include "model_options.h"

namespace vantrel::cli {

// The example gives no --output, so the C code comes as a single header on standard output. That
// is why the redirect makes a complete crc_a.h that hlta.c can include, with no second source file
// to compile.
std::string CodeCommandHelp() {
  return DefaultCommandHelp(
      *CommandNamed("code"),
      "\n"
      "The CRC_A of ISO 14443-A in C, compiled and called on the HLTA command 50 00:\n"
      "  $ vantrel-crc code --lang c --model CRC-A --name crc_a > crc_a.h\n"
      "  $ cat hlta.c\n"
      "  #include <stdio.h>\n"
      "  #include \"crc_a.h\"\n"
      "\n"
      "  int main(void)\n"
      "  {\n"
      "      const unsigned char hlta[] = {0x50, 0x00};\n"
      "      printf(\"%04X\\n\", crc_a(hlta, sizeof hlta));\n"
      "      return 0;\n"
      "  }\n"
      "  $ cc -std=c99 -Wall -o hlta hlta.c && ./hlta\n"
      "  CD57\n"
      "Exit status: 0 written, 1 a file or the output could not be written, 2 a\n"
      "usage error (a model wider than 64 bits among them).\n");
}

int RunCode(const CommandLine& line) {
  const ModelChoice choice = ChooseModel(ModelArgumentsFrom(line.given));
  if (!choice.model) {
    // When no model argument was given at all, a hint about what the command needs takes the place
    // of the chooser's own error.
    const std::string error = ModelArgumentsFrom(line.given).Any()
                                  ? choice.error
                                  : "code needs a model: --model NAME or its parameters";
    return UsageError(line, error);
  }
  // The option's name is passed along because it is both where the language is looked up and what
  // the error messages quote.
  return WriteCodeFor(line, *choice.model, "--lang");
}

}  // namespace vantrel::cli
