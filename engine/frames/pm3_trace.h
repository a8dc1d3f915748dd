// The Proxmark3's binary trace (the file of "trace save"): no file header,
// records one after another. Each record is a little-endian uint32
// timestamp, a uint16 duration, a uint16 whose low 15 bits are the data
// length and whose top bit marks a frame from the tag, the data, then
// (length - 1) / 8 + 1 parity bytes in C's integer division (one for a
// record of length 0).
#pragma once

#include <cstdint>
#include <memory>

#include "byte_input.h"
#include "trace_frame.h"

namespace vantrel {

// Parity bytes that follow `length` data bytes.
constexpr std::size_t Pm3ParityBytes(std::size_t length) {
  return length == 0 ? 1 : (length - 1) / 8 + 1;
}

inline constexpr std::size_t kPm3HeaderBytes = 8;

class Pm3TraceReader : public TraceReader {
 public:
  explicit Pm3TraceReader(ByteInput& input);
  TraceStep Next(TraceFrame& frame, std::string& damage) override;

 private:
  // At least n bytes from pos_ in the buffer, reading as needed; false when
  // the input ends (or fails) first. The buffer mostly holds them already.
  bool Ensure(std::size_t n) { return end_ - pos_ >= n || Fill(n); }
  // The same, by reading.
  bool Fill(std::size_t n);

  ByteInput& input_;
  std::unique_ptr<char[]> buffer_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  std::uint64_t offset_ = 0;  // byte offset in the trace of buffer_[pos_]
  bool ended_ = false;
  bool failed_ = false;
  bool done_ = false;
};

}  // namespace vantrel
