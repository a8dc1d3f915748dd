// The frames of a capture that the frame commands take: those of one
// direction (and, optionally, one length), read from any input that the
// trace readers read, as units for the CRC (bytes, or bits for a capture
// of bit lines).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "byte_input.h"
#include "trace_open.h"

namespace vantrel {

struct TraceSelect {
  std::optional<TraceDirection> direction;  // both when unset
  std::optional<std::size_t> length;        // in units; any when unset
  TraceFormat format = TraceFormat::Auto;
  // Plain lines are bits, and every frame is taken as bits: a binary
  // trace's bytes most significant bit first, as many as its first parity
  // byte counts in the last byte when it holds 1 to 7 (as bit-oriented
  // recorders keep it).
  bool bits = false;
};

class TraceSelection {
 public:
  TraceSelection(ByteInput& input, const TraceSelect& select);

  // The next frame selected, as units; false at the end. Frames that are
  // empty or end in a partial byte (short frames) are passed over in byte
  // form, and counted.
  bool Next(std::vector<std::uint8_t>& units, TraceFrame& frame);

  // Damage the reader met (records past the end, rows that hold no frame):
  // how often, and the first texts.
  std::uint64_t Damaged() const { return damaged_; }
  const std::vector<std::string>& Damage() const { return damage_; }
  std::uint64_t Read() const { return read_; }        // frames read
  std::uint64_t Skipped() const { return skipped_; }  // empty or short frames passed over
  TraceFormat Format() const { return format_; }

 private:
  TraceSelect select_;
  OpenedTrace opened_;
  TraceFormat format_;
  std::vector<std::string> damage_;
  std::string scratch_;
  std::uint64_t damaged_ = 0;
  std::uint64_t read_ = 0;
  std::uint64_t skipped_ = 0;
};

}  // namespace vantrel
