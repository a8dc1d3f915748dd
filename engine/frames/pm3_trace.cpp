/*
 * Splits a binary trace into frames without copying their data. Next asks Ensure for the header,
 * then for the whole record, whose size the header gives; Fill makes room and reads when the
 * buffer falls short. The frame's bytes and parity are views into that buffer, so they must be
 * used before the next call. pos_ and offset_ move past a record only once it is complete.
 */
#include "pm3_trace.h"

#include <cstring>

namespace vantrel {
namespace {

// A block read at a time, and room for the largest record beside it.
constexpr std::size_t kBlock = 64 * 1024;
// The 15-bit length allows 32767 data bytes, so this is 8 + 32767 + 4096 = 36871.
constexpr std::size_t kLargestRecord = kPm3HeaderBytes + 0x7FFF + Pm3ParityBytes(0x7FFF);
constexpr std::size_t kCapacity = kBlock + kLargestRecord;

std::uint32_t Le32(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return std::uint32_t{u[0]} | std::uint32_t{u[1]} << 8 | std::uint32_t{u[2]} << 16 |
         std::uint32_t{u[3]} << 24;
}

std::uint16_t Le16(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return static_cast<std::uint16_t>(u[0] | u[1] << 8);
}

}  // namespace

Pm3TraceReader::Pm3TraceReader(ByteInput& input)
    : input_(input), buffer_(std::make_unique<char[]>(kCapacity)) {}

bool Pm3TraceReader::Fill(std::size_t n) {
  // Moves the unread bytes to the front when n would not fit behind pos_. Afterwards end_ stays
  // below kCapacity while fewer than n bytes are held, so the loop never asks for a read of size
  // 0.
  if (kCapacity - pos_ < n) {
    std::memmove(buffer_.get(), buffer_.get() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
  }
  while (end_ - pos_ < n && !ended_) {
    const std::ptrdiff_t got =
        input_.Read(buffer_.get() + end_, std::min(kBlock, kCapacity - end_));
    if (got <= 0) {
      ended_ = true;
      failed_ = got < 0;
    } else {
      end_ += static_cast<std::size_t>(got);
    }
  }
  return end_ - pos_ >= n;
}

TraceStep Pm3TraceReader::Next(TraceFrame& frame, std::string& damage) {
  if (done_) return TraceStep::End;
  if (!Ensure(kPm3HeaderBytes)) {
    // Damage ends the trace: records carry no marker to find the next one by, so later calls give
    // End.
    done_ = true;
    const std::size_t left = end_ - pos_;
    if (failed_) {
      damage =
          "read error at byte offset " + std::to_string(offset_ + left) + ": " + input_.Error();
      return TraceStep::Damaged;
    }
    if (left == 0) return TraceStep::End;
    damage = "record at byte offset " + std::to_string(offset_) +
             " runs past the end of the trace: " + std::to_string(left) + " of its " +
             std::to_string(kPm3HeaderBytes) + " header bytes";
    return TraceStep::Damaged;
  }
  const char* head = buffer_.get() + pos_;
  const std::uint16_t field = Le16(head + 6);
  // A field of 0x8004 is a tag frame of 4 data bytes with 1 parity byte, 13 bytes in total.
  const std::size_t length = field & 0x7FFF;
  const std::size_t parity = Pm3ParityBytes(length);
  const std::size_t total = kPm3HeaderBytes + length + parity;
  if (!Ensure(total)) {
    done_ = true;
    const std::size_t left = end_ - pos_;
    damage = failed_ ? "read error in the record at byte offset " + std::to_string(offset_) + ": " +
                           input_.Error()
                     : "record at byte offset " + std::to_string(offset_) +
                           " runs past the end of the trace: it needs " + std::to_string(total) +
                           " bytes, " + std::to_string(left) + " are left";
    return TraceStep::Damaged;
  }
  // Taken again because Ensure may have moved the record to the front of the buffer.
  head = buffer_.get() + pos_;
  // Every field of the frame set anew; its bytes shown where they lie in
  // the buffer, until the next step.
  frame.timestamp = Le32(head);
  frame.direction = (field & 0x8000) != 0 ? TraceDirection::Tag : TraceDirection::Reader;
  const auto* data = reinterpret_cast<const std::uint8_t*>(head + kPm3HeaderBytes);
  frame.bytes.View({data, length});
  frame.lastBits = 0;
  frame.parity.View({data + length, parity});
  frame.storedParity = true;
  frame.markedParity.clear();
  pos_ += total;
  offset_ += total;
  return TraceStep::Frame;
}

}  // namespace vantrel
