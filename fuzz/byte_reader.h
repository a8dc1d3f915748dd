// Reads the fuzzer's input front to back as small integers. Past the end
// every read gives 0, so any input decodes to something.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantrel::fuzz {

class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  // The next byte, or 0 past the end.
  std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }

  // The next two bytes, low byte first.
  std::uint16_t Word() {
    const std::uint16_t low = Byte();
    return static_cast<std::uint16_t>(low | (Byte() << 8));
  }

  std::int16_t Int16() { return static_cast<std::int16_t>(Word()); }

  // A number from 0 to bound - 1 taken from one byte (bound at most 256).
  unsigned Below(unsigned bound) { return Byte() % bound; }

  std::size_t Remaining() const { return size_ - pos_; }
  bool AtEnd() const { return pos_ >= size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

}  // namespace vantrel::fuzz
