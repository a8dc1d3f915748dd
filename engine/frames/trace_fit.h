// Which protocol, or failing that which CRC, explains the frames of each
// direction of a capture: every protocol and every candidate CRC (the
// window's settings, the catalogue's models) tried on the first frames,
// the one that explains the most kept, unless it could fit by chance.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "chance_odds.h"
#include "frame_match.h"
#include "trace_frame.h"
#include "trace_protocols.h"

namespace vantrel {

// Frames of each direction looked at.
inline constexpr std::size_t kFitFrames = 1000;

struct TraceFit {
  bool found = false;                       // something explains frames, and not by chance
  const TraceProtocol* protocol = nullptr;  // the protocol, or
  std::optional<Candidate> candidate;       // the CRC that explains them
  std::string name;           // the protocol's name, the CRC's, or the setting's caption
  std::string crcName;        // the CRC found (for a protocol, its main CRC)
  std::size_t frames = 0;     // frames of the direction looked at
  std::size_t tested = 0;     // of them, frames that carry a check under it
  std::size_t explained = 0;  // frames whose checks all fit
  std::size_t named = 0;      // of those, commands and answers the protocol names
  double odds = 1.0;          // that it fits so many by chance
  ChanceOdds chance;          // the same in the words of the other commands
};

// A candidate CRC's name: the catalogue's, else the window setting's
// caption ("Reverse CCITT 3791h complemented").
std::string CandidateName(const Candidate& candidate);

// The best fit for each direction (reader, tag) among the frames, in
// capture order; at most kFitFrames of each direction count. bitFrames:
// the frames are bit strings (plain lines of bits).
std::array<TraceFit, 2> ChooseFits(std::span<const TraceFrame> frames, bool bitFrames);

// How well one protocol explains the frames, per direction.
std::array<TraceFit, 2> MeasureProtocol(const TraceProtocol& protocol,
                                        std::span<const TraceFrame> frames);

// How well one CRC explains the frames, per direction.
std::array<TraceFit, 2> MeasureModel(const CrcModel& model, std::string name,
                                     std::span<const TraceFrame> frames, bool bitFrames);

}  // namespace vantrel
