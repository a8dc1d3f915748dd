// The least any program pays to write a given number of bytes to its
// standard output: one block of the size vantrel-crc writes, handed to the
// system again and again, with no work to make the bytes. Beside the batch
// it shows how much of a run's time is the kernel's share of writing the
// output file, which every program writing those bytes pays.
//
// Usage: write_floor BYTES
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The block size of vantrel-crc's output buffer.
constexpr std::size_t kBlock = 256 * 1024;

}  // namespace

// Writes BYTES bytes in blocks of kBlock through an unbuffered stream, so
// that each block is one write to the system; status 1 when a write fails.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: write_floor BYTES\n", stderr);
    return 2;
  }
  unsigned long long left = std::stoull(argv[1]);
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  const std::vector<char> block(kBlock, 'A');
  while (left > 0) {
    const std::size_t size = left < kBlock ? static_cast<std::size_t>(left) : kBlock;
    if (std::fwrite(block.data(), 1, size, stdout) != size) return 1;
    left -= size;
  }
  return 0;
}
