// The window's four results of a byte entry in one pass over its hex digits.
// Each of the four CRC-16 registers is linear in the data, so one table
// indexed by a byte's distance from the end and its value holds all four
// registers' shares, packed in one 64-bit word: one lookup per pair of
// digits; where the CPU has AVX-512 with carry-less multiplication, one
// wide read of the line and the registers by multiplication instead. The
// start value and the complement add a constant per length. Entries longer
// than the table go through the CRC core.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/crc/crc_engine.h"
#include "four_clmul.h"
#include "window_models.h"

namespace vantrel {

// The four CRC values in the window's order: Reverse CRC-16, Reverse CCITT,
// Forward CCITT, Forward CRC-16.
using FourCrcs = std::array<std::uint16_t, 4>;

class FourResults {
 public:
  // Longest entry, in hex digits, that the digit table covers.
  static constexpr std::size_t kTableDigits = 128;

  // How a line within the table is read and summed: byte by byte (or 16
  // at a time) and the table; one wide read and the table; one wide read
  // and carry-less multiplication.
  enum class Path { kPortable, kWideTable, kWideClmul };

  // Whether this CPU has what path needs, and the fastest path it has.
  static bool OnThisCpu(Path path);
  static Path Fastest();

  // The four results under one start value and complement, by the given
  // path (one this CPU has; the tests ask for each).
  FourResults(WindowStart start, bool complement, Path path = Fastest());

  // The four CRCs of an entry of hex digits, in either case; a lone last
  // digit stands for itself twice, as in the window. nullopt when a
  // character is not a hex digit.
  std::optional<FourCrcs> Entry(std::string_view digits) const;

  // Where a run of hex digits stops, and the four CRCs of that run.
  struct Scan {
    std::size_t digits = 0;  // length of the run: the first other byte, or the end
    FourCrcs crcs{};
  };

  // Reads the run of hex digits at the start of text (up to the line's end
  // or any other byte) and computes its four CRCs in the same pass, so a
  // reader of lines learns where a plain line ends and its results at once.
  Scan Run(std::string_view text) const;

  // A plain line: its length in digits and its four CRCs.
  struct Line {
    std::size_t digits = 0;
    FourCrcs crcs{};
  };

  // Run over the lines at the start of text, one after the other, while
  // each is 1 to kTableDigits hex digits ended by '\n' within text, up to
  // max lines: writes them to lines and returns how many.
  std::size_t Lines(std::string_view text, Line* lines, std::size_t max) const;

 private:
  // Run by the portable path, which every run past the table takes.
  Scan RunPortable(std::string_view text) const;
  // The four CRCs of count bytes, from the table.
  FourCrcs FromTable(const std::uint8_t* bytes, std::size_t count) const;
  // The four CRCs of an even number of digit values, through the core.
  FourCrcs FromCore(const std::uint8_t* values, std::size_t count) const;

  // byteShares_[j][b]: the four registers' shares of byte b lying j bytes
  // before the end of the entry, from a zero start.
  std::vector<std::array<std::uint64_t, 256>> byteShares_;
  // start_[n]: the four registers of start value and complement alone
  // after n bytes of zeros (n up to kTableDigits / 2).
  std::vector<std::uint64_t> start_;
  std::vector<CrcEngine> engines_;  // the core, for longer entries
  Path path_;
  // The registers by carry-less multiplication, on that path.
  std::shared_ptr<const FourClmul> clmul_;
};

}  // namespace vantrel
