// One frame of a capture as a trace reader gives it: who sent it, when, its
// bytes, and what the capture records of its parity and bit count; and the
// interface every trace reader offers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame_bytes.h"

namespace vantrel {

enum class TraceDirection : std::uint8_t { Reader, Tag };

// "reader" or "tag".
std::string_view DirectionName(TraceDirection direction);

struct TraceFrame {
  TraceDirection direction = TraceDirection::Reader;
  std::optional<std::uint64_t> timestamp;  // where the capture has one
  // The data bytes; a frame of bits has them packed most significant first.
  FrameBytes bytes;
  // Bits sent of the last byte when the capture says so (1 to 7: "26(7)",
  // or a line of bits); 0 for whole bytes or when it does not say.
  std::uint8_t lastBits = 0;
  // A binary trace's parity bytes as stored: the bit after data byte 8i+j is
  // bit 7-j of byte i. Bit-oriented recorders keep the last byte's bit count
  // in the first one instead.
  FrameBytes parity;
  bool storedParity = false;
  // A text table's bytes marked with '!' (a parity error the client found).
  std::vector<std::uint32_t> markedParity;

  // Empties the frame, keeping its storage.
  void Clear();
};

// The frame's length in bits: (bytes - 1) * 8 plus the bits of the last
// byte, taken from lastBits, or (when countInParity) from a binary trace's
// first parity byte; whole bytes when neither says.
std::size_t FrameBitCount(const TraceFrame& frame, bool countInParity);

// What a reader gives at each step.
enum class TraceStep { Frame, Damaged, End };

class TraceReader {
 public:
  virtual ~TraceReader() = default;
  // The next frame, whose bytes may be shown where the reader holds them,
  // until its next call (a copy of the frame keeps them); or Damaged with a text that says where
  // and what (a record running past the end, a row that holds no frame, a read error); or End.
  // After a record runs past the end of a binary trace, End follows.
  virtual TraceStep Next(TraceFrame& frame, std::string& damage) = 0;
};

}  // namespace vantrel
