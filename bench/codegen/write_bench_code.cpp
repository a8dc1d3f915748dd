// Writes the generated slice8 C code of the benchmarked models into a
// folder: write_bench_code DIR writes DIR/crc32_iso_hdlc.[ch] and
// DIR/crc16_xmodem.[ch].
#include <fstream>
#include <iostream>

#include "engine/codegen/code_writer.h"
#include "engine/crc/catalogue.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: write_bench_code DIR\n";
    return 2;
  }
  for (const char* name : {"CRC-32/ISO-HDLC", "CRC-16/XMODEM"}) {
    vantrel::codegen::CodeRequest request;
    request.model = *vantrel::FindCrcModel(name);
    request.language = vantrel::codegen::Language::kC;
    request.style = vantrel::codegen::Style::kSlice8;
    for (const auto& file : vantrel::codegen::WriteCode(request)) {
      std::ofstream out(std::string(argv[1]) + "/" + file.name, std::ios::binary);
      out << file.text;
      if (!out) {
        std::cerr << "cannot write " << file.name << "\n";
        return 1;
      }
    }
  }
  return 0;
}
