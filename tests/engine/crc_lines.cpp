// Reads lines "NAME HEX" and writes, for each, the check value of the
// frame's bytes under the catalogue model or algorithm of that name, in
// hex: the engine's side of the cross-checks with python3-crccheck and with
// Python's own sums and zlib.adler32.
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "engine/frames/checksum.h"

int main() {
  std::ios::sync_with_stdio(false);
  std::string name, hex;
  std::map<std::string, vantrel::Checksum> sums;
  while (std::cin >> name >> hex) {
    auto known = sums.find(name);
    if (known == sums.end()) {
      const std::optional<vantrel::Checksum> found = vantrel::FindChecksum(name);
      if (found) known = sums.emplace(name, *found).first;
    }
    if (known == sums.end()) {
      std::cerr << "crc_lines: no model " << name << "\n";
      return 1;
    }
    std::vector<std::uint8_t> bytes;
    // "-" stands for the empty frame.
    for (std::size_t i = 0; hex != "-" && i + 1 < hex.size(); i += 2) {
      bytes.push_back(static_cast<std::uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    }
    const vantrel::Checksum& sum = known->second;
    std::cout << vantrel::FormatHex(sum.Compute(bytes), vantrel::HexDigits(sum.Width())) << "\n";
  }
  return 0;
}
