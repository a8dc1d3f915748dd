// Short captures of each protocol, written here: every frame with the
// verdict it must get, right frames and damaged ones (CRC, BCC, parity).
// Byte frames are hex, bit frames strings of 0 and 1.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/frames/trace_frame.h"

namespace vantrel::captures {

struct Row {
  char side;                                  // 'R' reader, 'T' tag
  const char* frame;                          // hex bytes, or bits for a bit capture
  const char* verdict;                        // the verdict text it must get
  std::vector<std::uint32_t> badParity = {};  // bytes sent with a wrong parity bit
};

struct Capture {
  const char* protocol;  // the protocol it is checked against, and that auto must pick
  bool bits;             // frames are bit strings
  std::vector<Row> rows;
};

// One capture per protocol of the standards, and one of the Notes panel.
const std::vector<Capture>& AllCaptures();

// The capture as a Proxmark3 binary trace (bit frames keep their last
// byte's bit count in the first parity byte).
std::string BinaryTrace(const Capture& capture);

// The capture as plain lines ("R: 93 20", "T: 1010...").
std::string PlainLines(const Capture& capture);

// Frames read back from a binary trace or plain lines (checks the reader
// on the way: no damage).
std::vector<TraceFrame> ReadFrames(const std::string& text, bool binary, bool bits);

}  // namespace vantrel::captures
