#include "four_results.h"

#include <cstring>

#include "hex_digits.h"
#include "hex_line.h"

namespace vantrel {
namespace {

// One 16-bit register of the four, as the window's shift register holds
// it: right-shifting with the reflected poly for the reverse variants,
// left-shifting for the forward ones.
struct Register16 {
  bool right = false;
  std::uint16_t poly = 0;

  // One data bit into the register.
  std::uint16_t Shift(std::uint16_t r, unsigned bit) const {
    if (right) {
      const unsigned feedback = bit ^ (r & 1u);
      r = static_cast<std::uint16_t>(r >> 1);
      return feedback ? static_cast<std::uint16_t>(r ^ poly) : r;
    }
    const unsigned feedback = bit ^ (r >> 15);
    r = static_cast<std::uint16_t>(r << 1);
    return feedback ? static_cast<std::uint16_t>(r ^ poly) : r;
  }

  // The four bits of a digit, in the order the register takes a byte's
  // bits: least significant first when shifting right.
  std::uint16_t Digit(std::uint16_t r, unsigned value) const {
    for (int i = 0; i < 4; ++i) r = Shift(r, (value >> (right ? i : 3 - i)) & 1u);
    return r;
  }

  // Four zero bits: one digit's worth of data that adds nothing.
  std::uint16_t Zeros(std::uint16_t r) const { return Digit(r, 0); }
};

// Four zero bits at a time through a table of the 16 values of the nibble
// that leaves the register, for the many steps the tables take.
struct ZeroDigits {
  explicit ZeroDigits(const Register16& reg) : right(reg.right) {
    for (unsigned n = 0; n < 16; ++n) {
      feedback[n] = reg.Zeros(static_cast<std::uint16_t>(right ? n : n << 12));
    }
  }
  std::uint16_t operator()(std::uint16_t r) const {
    return right ? static_cast<std::uint16_t>((r >> 4) ^ feedback[r & 15])
                 : static_cast<std::uint16_t>((r << 4) ^ feedback[r >> 12]);
  }
  bool right;
  std::array<std::uint16_t, 16> feedback{};
};

// The four 16-bit values packed in one word, Reverse CRC-16 lowest.
FourCrcs Unpack(std::uint64_t packed) {
  return {static_cast<std::uint16_t>(packed), static_cast<std::uint16_t>(packed >> 16),
          static_cast<std::uint16_t>(packed >> 32), static_cast<std::uint16_t>(packed >> 48)};
}

// Whether a run of n digits at the start of text ends within the table:
// shorter than it, or stopped by the text's end or another byte right
// after it (a run past the table goes through the core).
bool EndsInTable(const unsigned char* text, std::size_t size, std::size_t n) {
  return n < FourResults::kTableDigits || n == size || kHexByteValues[text[n]] < 0;
}

}  // namespace

static_assert(FourResults::kTableDigits % kHexChunk == 0, "chunks end where the table does");
static_assert(FourResults::kTableDigits == kHexLineDigits, "a wide read covers the table");

// Whether this CPU has the instructions of a path: the wide read needs
// AVX-512BW and VBMI, the multiplication VPCLMULQDQ and GFNI besides.
bool FourResults::OnThisCpu(Path path) {
  switch (path) {
    case Path::kPortable:
      return true;
    case Path::kWideTable:
      return CpuHasHexLine();
    case Path::kWideClmul:
      return FourClmul::OnThisCpu();
  }
  return false;
}

// The carry-less path where the CPU has it, else the wide read with the
// table, else the portable path.
FourResults::Path FourResults::Fastest() {
  if (OnThisCpu(Path::kWideClmul)) return Path::kWideClmul;
  return OnThisCpu(Path::kWideTable) ? Path::kWideTable : Path::kPortable;
}

// Builds the tables from the four settings' models. A digit k places before
// the end of the entry is followed by 4k zero bits in a left-shifting
// register; in a right-shifting one a byte's low digit goes in first, so a
// low digit (k even) is followed by 4k + 4 zero bits and a high one by
// 4k - 4. Shares of the values 1, 2, 4 and 8 are shifted; the others are
// their sums.
FourResults::FourResults(WindowStart start, bool complement, Path path)
    : start_(kTableDigits / 2 + 1), path_(path) {
  std::vector<std::array<std::uint64_t, 16>> shares(kTableDigits);
  std::array<Register16Poly, 4> polys;
  for (std::size_t v = 0; v < kWindowVariants.size(); ++v) {
    const CrcModel model = WindowSettingModel({kWindowVariants[v], start, complement});
    engines_.emplace_back(model);
    polys[v] = {static_cast<std::uint16_t>(model.poly), model.refin};
    const Register16 reg{model.refin, static_cast<std::uint16_t>(
                                          model.refin ? Reflect(model.poly, 16) : model.poly)};
    const int shift = static_cast<int>(16 * v);
    const ZeroDigits zeros(reg);

    // after[z][b]: bit b's digit followed by z zero digits.
    std::vector<std::array<std::uint16_t, 4>> after(kTableDigits + 2);
    for (unsigned b = 0; b < 4; ++b) {
      std::uint16_t r = reg.Digit(0, 1u << b);
      for (auto& row : after) {
        row[b] = r;
        r = zeros(r);
      }
    }
    // Only the shares of the values 1, 2, 4 and 8 for now.
    for (std::size_t k = 0; k < kTableDigits; ++k) {
      const std::size_t z = !reg.right ? k : k % 2 == 0 ? k + 1 : k - 1;
      for (unsigned b = 0; b < 4; ++b) shares[k][1u << b] |= std::uint64_t{after[z][b]} << shift;
    }

    std::uint16_t r =
        static_cast<std::uint16_t>(model.refin ? Reflect(model.init, 16) : model.init);
    const auto xorout = static_cast<std::uint16_t>(model.xorout);
    for (std::uint64_t& term : start_) {
      term |= std::uint64_t{static_cast<std::uint16_t>(r ^ xorout)} << shift;
      r = zeros(zeros(r));
    }
  }
  // Every other value's share is the sum of its lowest bit's and the rest's.
  for (auto& row : shares) {
    for (unsigned value = 3; value < 16; ++value) {
      row[value] = row[value & (value - 1)] ^ row[value & (0u - value)];
    }
  }
  if (path_ == Path::kWideClmul) clmul_ = std::make_shared<FourClmul>(polys);
  // A byte's share: its two digits' shares, the first digit one further
  // from the end.
  byteShares_.resize(kTableDigits / 2);
  for (std::size_t j = 0; j < byteShares_.size(); ++j) {
    for (unsigned b = 0; b < 256; ++b) {
      byteShares_[j][b] = shares[2 * j + 1][b >> 4] ^ shares[2 * j][b & 15];
    }
  }
}

std::optional<FourCrcs> FourResults::Entry(std::string_view digits) const {
  const Scan scan = Run(digits);
  if (scan.digits != digits.size()) return std::nullopt;
  return scan.crcs;
}

// A run within the table in one wide read where the CPU has the
// registers: its end and its pairs at once, then its registers by
// carry-less multiplication on the same registers, or the table's sum.
FourResults::Scan FourResults::Run(std::string_view text) const {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  Scan scan;
  if (path_ == Path::kWideClmul) {
    const std::uint64_t registers = clmul_->Line(p, text.size(), scan.digits);
    const std::size_t n = scan.digits;
    if (EndsInTable(p, text.size(), n)) {
      scan.crcs = Unpack(registers ^ start_[(n + 1) / 2]);
      return scan;
    }
  } else if (path_ == Path::kWideTable) {
    // The pairs, after eight zeros for FromTable's blocks.
    std::array<std::uint8_t, 8 + kHexLineDigits / 2> zerosAndPairs;
    std::memset(zerosAndPairs.data(), 0, 8);
    std::uint8_t* const pairs = zerosAndPairs.data() + 8;
    const std::size_t n = ReadHexLine(p, text.size(), pairs);
    if (EndsInTable(p, text.size(), n)) {
      scan.digits = n;
      scan.crcs = FromTable(pairs, (n + 1) / 2);
      return scan;
    }
  }
  return RunPortable(text);
}

// On the carry-less path in blocks of lines, each line's start term added
// afterwards; on the others line by line through Run.
std::size_t FourResults::Lines(std::string_view text, Line* lines, std::size_t max) const {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  if (path_ == Path::kWideClmul) {
    constexpr std::size_t kBlock = 32;
    std::array<std::uint32_t, kBlock> digits;
    std::array<std::uint64_t, kBlock> registers;
    std::size_t done = 0;
    while (done < max) {
      const std::size_t want = max - done < kBlock ? max - done : kBlock;
      const std::size_t got = clmul_->Lines(p, text.size(), want, digits.data(), registers.data());
      for (std::size_t i = 0; i < got; ++i) {
        lines[done + i].digits = digits[i];
        lines[done + i].crcs = Unpack(registers[i] ^ start_[(digits[i] + 1) / 2]);
        p += digits[i] + 1;
        text.remove_prefix(digits[i] + 1);
      }
      done += got;
      if (got < want) break;
    }
    return done;
  }
  std::size_t done = 0;
  while (done < max) {
    const Scan scan = Run(text.substr(0, kTableDigits + 1));
    const std::size_t n = scan.digits;
    if (n == 0 || n > kTableDigits || n >= text.size() || text[n] != '\n') break;
    lines[done++] = {n, scan.crcs};
    text.remove_prefix(n + 1);
  }
  return done;
}

// Reads digit values into a small buffer while looking for the run's end;
// a run longer than the table continues into a growing one for the core.
FourResults::Scan FourResults::RunPortable(std::string_view text) const {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  std::array<std::uint8_t, kTableDigits + 1> local;
  // The pairs as bytes, after eight zeros for FromTable's blocks.
  std::array<std::uint8_t, 8 + kTableDigits / 2 + 8> zerosAndPairs;
  std::memset(zerosAndPairs.data(), 0, 8);
  std::uint8_t* const pairs = zerosAndPairs.data() + 8;
  std::size_t n = 0;
  const std::size_t shortEnd = size < kTableDigits ? size : kTableDigits;
  // Whole chunks first (the table's length is a multiple of a chunk), then
  // byte by byte up to the end.
  // The next chunk's place does not wait for this chunk's count, so the
  // loads run ahead while the chunks are all digits.
  while (n + kHexChunk <= shortEnd) {
    const std::size_t taken = ReadHexChunk(p + n, local.data() + n, pairs + n / 2);
    if (taken != kHexChunk) {
      n += taken;
      break;
    }
    n += kHexChunk;
  }
  // Pairs wholly within the chunks are made; the rest is made below.
  const std::size_t pairsMade = kHexChunk > 1 ? n / 2 : 0;
  while (n < shortEnd) {
    const int value = kHexByteValues[p[n]];
    if (value < 0) break;
    local[n++] = static_cast<std::uint8_t>(value);
  }
  Scan scan;
  if (EndsInTable(p, size, n)) {
    scan.digits = n;
    // A lone last digit stands for itself twice: the run stays within the
    // table, whose length is even.
    if (n % 2 != 0) local[n] = local[n - 1];
    const std::size_t bytes = (n + 1) / 2;
    for (std::size_t i = pairsMade; i < bytes; ++i) {
      pairs[i] = static_cast<std::uint8_t>((local[2 * i] << 4) | local[2 * i + 1]);
    }
    scan.crcs = FromTable(pairs, bytes);
    return scan;
  }
  std::vector<std::uint8_t> values(local.begin(), local.begin() + static_cast<std::ptrdiff_t>(n));
  for (; n < size; ++n) {
    const int value = kHexByteValues[p[n]];
    if (value < 0) break;
    values.push_back(static_cast<std::uint8_t>(value));
  }
  scan.digits = n;
  if (n % 2 != 0) values.push_back(values.back());
  scan.crcs = FromCore(values.data(), values.size());
  return scan;
}

// One lookup per byte: its share at its distance from the end, added to
// the start value's term for this length. A zero byte before the entry
// adds nothing, so the count is rounded up to whole blocks of eight with
// the zeros that bytes[-7..-1] hold, and each block is summed in four
// independent parts.
FourCrcs FourResults::FromTable(const std::uint8_t* bytes, std::size_t count) const {
  std::uint64_t sum[4] = {start_[count], 0, 0, 0};
  const std::size_t blocks = (count + 7) / 8;
  const std::uint8_t* b = bytes + count - 8 * blocks;
  const std::array<std::uint64_t, 256>* row = byteShares_.data() + 8 * blocks;
  for (std::size_t block = 0; block < blocks; ++block, b += 8) {
    row -= 8;
    for (int i = 0; i < 8; ++i) sum[i % 4] ^= row[7 - i][b[i]];
  }
  return Unpack(sum[0] ^ sum[1] ^ sum[2] ^ sum[3]);
}

// Pairs of digits as bytes through the slicing core.
FourCrcs FourResults::FromCore(const std::uint8_t* values, std::size_t count) const {
  std::vector<std::uint8_t> bytes(count / 2);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] = static_cast<std::uint8_t>((values[2 * i] << 4) | values[2 * i + 1]);
  }
  FourCrcs crcs;
  for (std::size_t v = 0; v < crcs.size(); ++v) {
    crcs[v] = static_cast<std::uint16_t>(engines_[v].Bytes(bytes));
  }
  return crcs;
}

}  // namespace vantrel
