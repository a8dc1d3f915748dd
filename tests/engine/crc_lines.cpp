// Reads lines "NAME HEX" and writes, for each, the CRC of the frame's bytes
// under the catalogue model of that name, in hex: the engine's side of the
// cross-check with python3-crccheck.
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "engine/crc/catalogue.h"
#include "engine/crc/crc_engine.h"

int main() {
  std::ios::sync_with_stdio(false);
  std::string name, hex;
  std::map<std::string, vantrel::CrcEngine> engines;
  while (std::cin >> name >> hex) {
    const vantrel::CrcModel* model = vantrel::FindCrcModel(name);
    if (model == nullptr) {
      std::cerr << "crc_lines: no model " << name << "\n";
      return 1;
    }
    std::vector<std::uint8_t> bytes;
    // "-" stands for the empty frame.
    for (std::size_t i = 0; hex != "-" && i + 1 < hex.size(); i += 2) {
      bytes.push_back(static_cast<std::uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    }
    const vantrel::CrcEngine& engine = engines.try_emplace(name, *model).first->second;
    std::cout << vantrel::FormatHex(engine.Bytes(bytes), vantrel::HexDigits(model->width)) << "\n";
  }
  return 0;
}
