// Fuzz target for the CRC core. Each input decodes into a model of any
// width 1 to 82 (odd poly, any init, xorout and reflection) and a frame;
// the table-driven results over bytes, over bits, and over the frame fed in
// two parts, and the same over bytes on each path this CPU has (slicing and
// carry-less folding), must equal the plain bit-serial form.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "byte_reader.h"
#include "engine/crc/crc_engine.h"
#include "fuzz_target.h"
#include "support/bit_serial_crc.h"

namespace vantrel::fuzz {
namespace {

[[noreturn]] void Fail(const char* what, const CrcModel& m, std::size_t length) {
  std::fprintf(stderr, "crc_engine_fuzz: %s (width %d, poly %s, refin %d, refout %d, length %zu)\n",
               what, m.width, FormatHex(m.poly, HexDigits(m.width)).c_str(), m.refin, m.refout,
               length);
  std::abort();
}

// A value of the model's width from up to eleven bytes.
CrcValue DecodeValue(ByteReader& r, int width) {
  CrcValue value = 0;
  for (int i = 0; i < (width + 7) / 8; ++i) value = (value << 8) | r.Byte();
  return value & CrcMask(width);
}

CrcModel DecodeModel(ByteReader& r) {
  CrcModel m;
  m.width = 1 + static_cast<int>(r.Below(kMaxCrcWidth));
  const std::uint8_t flags = r.Byte();
  m.refin = flags & 1;
  m.refout = flags & 2;
  m.poly = DecodeValue(r, m.width) | 1;
  m.init = DecodeValue(r, m.width);
  m.xorout = DecodeValue(r, m.width);
  return m;
}

// Checks one decoded model and frame.
void CheckOne(ByteReader& reader) {
  const CrcModel m = DecodeModel(reader);
  const std::size_t cut = reader.Word();
  std::vector<std::uint8_t> frame;
  while (!reader.AtEnd()) frame.push_back(reader.Byte());
  const std::span<const std::uint8_t> bytes(frame);
  const std::size_t at = bytes.empty() ? 0 : cut % (bytes.size() + 1);

  const CrcEngine core(m);
  const CrcValue want = bitserial::OfBytes(m, bytes);
  if (core.Bytes(bytes) != want) Fail("bytes differ from the bit-serial form", m, bytes.size());
  const CrcValue split = core.Update(core.Update(core.Start(), bytes.first(at)), bytes.subspan(at));
  if (core.Finish(split) != want) Fail("bytes fed in two parts differ", m, bytes.size());
  for (CrcPath path : {CrcPath::kSlicing, CrcPath::kPclmul, CrcPath::kVpclmul}) {
    if (!CrcPathOnThisCpu(path)) continue;
    const CrcValue whole = core.UpdateOn(path, core.Start(), bytes);
    const CrcValue parts =
        core.UpdateOn(path, core.UpdateOn(path, core.Start(), bytes.first(at)), bytes.subspan(at));
    if (core.Finish(whole) != want || core.Finish(parts) != want) {
      std::fprintf(stderr, "crc_engine_fuzz: on the %s path\n",
                   std::string(CrcPathName(path)).c_str());
      Fail("bytes differ from the bit-serial form", m, bytes.size());
    }
  }

  // The frame's bytes as a bit string of any length: the first `cut` bits
  // through UpdateBits, then whole bytes.
  const std::size_t bitCount = bytes.empty() ? 0 : cut % (8 * bytes.size() + 1);
  std::vector<std::uint8_t> bits;
  for (std::size_t i = 0; i < bitCount; ++i) bits.push_back((frame[i / 8] >> (i % 8)) & 1);
  if (core.Bits(bits) != bitserial::OfBits(m, bits)) Fail("bits differ", m, bits.size());
  const CrcValue mixed = core.Update(core.UpdateBits(core.Start(), bits), bytes);
  const CrcValue mixedWant = bitserial::FeedBits(m, bitserial::FeedBits(m, m.init, bits),
                                                 bitserial::BitsOfBytes(m, bytes));
  if (core.Finish(mixed) != bitserial::Finish(m, mixedWant)) {
    Fail("bits then bytes differ", m, bits.size());
  }
  if (core.Register(core.Load(m.init)) != m.init) Fail("Load and Register disagree", m, 0);
}

}  // namespace
}  // namespace vantrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vantrel::fuzz::ByteReader reader(data, size);
  vantrel::fuzz::CheckOne(reader);
  return 0;
}
