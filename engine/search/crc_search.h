// Finds the CRC parameters (poly, init, refin, refout, xorout) of an unknown
// protocol of one width from frames that carry their CRC as sent, in either
// byte order (or bit order for bit frames): at the end of the frame or a
// fixed number of trailing units before it, covering the units from `skip`
// to `gap` units before the CRC. CRC-16 and narrower: every poly is tried
// where the frames leave too many open to list by their factors.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/crc/crc_model.h"
#include "engine/crc/crc_sent.h"

namespace vantrel {

// Parameters the user already knows; unset ones are searched.
struct KnownParameters {
  std::optional<CrcValue> poly = std::nullopt;
  std::optional<CrcValue> init = std::nullopt;
  std::optional<bool> refin = std::nullopt;
  std::optional<bool> refout = std::nullopt;
  std::optional<CrcValue> xorout = std::nullopt;
};

struct SearchQuery {
  int width = 0;      // 1 to kMaxSearchWidth
  bool bits = false;  // frames are bit strings, each element 0 or 1
  int skip = 0;       // leading bytes (bits) of each frame the CRC leaves out
  int gap = 0;        // bytes (bits) just before the CRC that it leaves out
  int trailer = 0;    // bytes (bits) after the CRC, up to kMaxTrailer
  // Each frame ends with its CRC, ceil(width / 8) bytes or width bits, and
  // then the trailer.
  std::vector<std::vector<std::uint8_t>> frames;
  KnownParameters known;
  // Up to kMaxEveryPolyWidth, try every poly where the frames' multiple
  // has too many factors to split; without it such a search is left open.
  bool everyPoly = true;
};

inline constexpr int kMaxSearchWidth = 64;
inline constexpr std::size_t kMaxSearchFrames = 256;
inline constexpr std::size_t kMaxSearchFrameBytes = 4096;
inline constexpr int kMaxTrailer = 4;

// One way the CRC may be read from the frames: the search tries each.
struct SearchCombo {
  bool refin = false;  // ignored for bit frames
  bool refout = false;
  SentOrder sent = SentOrder::kMsbFirst;
};

// One parameter set that gives every frame's CRC.
struct CrcSolution {
  CrcModel model;  // name: the catalogue's primary name, or empty
  SentOrder sent = SentOrder::kMsbFirst;
};

// A poly and reflection under which many init and xorout pairs fit: the
// frames cannot tell them apart.
struct CrcFamily {
  CrcModel model;  // one member; name empty
  SentOrder sent = SentOrder::kMsbFirst;
  int freeBits = 0;                                  // 2^freeBits pairs fit
  std::vector<std::pair<CrcValue, CrcValue>> steps;  // (init, xorout) xor steps
  // Frames of one length (lengthBits long before the CRC): every init fits,
  // each with one xorout; xoroutForOnes goes with init all ones.
  bool everyInit = false;
  long lengthBits = 0;
  CrcValue xoroutForOnes = 0;
  std::vector<std::string_view> models;  // catalogue models inside the family
  // The poly's factor (x+1)^x1Power. Of the freeBits, sameBits stay free
  // whatever frames are added: 2^sameBits forms give the same CRC for every
  // byte frame (min(x1Power, 8)) or bit frame (min(x1Power, 1)); the rest
  // frames of other lengths narrow.
  int x1Power = 0;
  int sameBits = 0;
  // The sameBits (init, xorout) xor steps that no frame can tell apart: any
  // sum of them, added to a member, gives a member with the same CRC of
  // every frame (and the same check value).
  std::vector<std::pair<CrcValue, CrcValue>> sameSteps;
};

// What a search found, and what it tried when it found nothing.
struct SearchReport {
  int width = 0;
  bool bits = false;
  int skip = 0;
  int gap = 0;
  int trailer = 0;
  std::size_t frames = 0;
  std::size_t lengths = 0;  // distinct frame lengths
  std::vector<SearchCombo> tried;
  // Combos not searched because a frame's CRC field, read that way, has bits
  // set above the width.
  std::size_t unreadable = 0;
  std::vector<CrcSolution> solutions;
  std::vector<CrcFamily> families;

  // Too few frames: more polys fit than are worth listing. fitCount is how
  // many polys, each with a way of reading the CRC, fit; -1 when they could
  // not be counted, and then the poly divides one of degree remainderDegree
  // (-1: the frames do not narrow it down).
  bool open = false;
  long long fitCount = -1;
  int remainderDegree = -1;
  long long uncheckedPolys = 0;   // candidates left unchecked, beyond the work a search may do
  long long work = 0;             // steps spent: frame bits read per combo, every-poly table steps
  bool everyPolySkipped = false;  // open because everyPoly was off
  std::vector<CrcSolution> namedFits;  // catalogue models among them

  // Hints when nothing fits.
  std::optional<int> skipHint;             // a --skip that makes the frames fit
  std::optional<std::size_t> fitsWithout;  // a frame without which the rest fit

  // What frame would narrow an open result: frames of one length leave
  // init and xorout trading off (another length narrows them); one frame or
  // two of other lengths give no multiple of the poly (a frame of the same
  // length as one of them, or of a third length, gives one).
  bool oneLength = false;

  bool Found() const { return !solutions.empty() || !families.empty() || open; }
};

// Why the query cannot be searched (width, frame lengths, known values), or
// nullopt when it can.
std::optional<std::string> SearchProblem(const SearchQuery& query);

// The power k of the factor (x+1)^k of a poly (given with its x^width term).
int X1Power(CrcValue poly);

// Searches a query that SearchProblem accepts. With probe set, a search that
// finds nothing also tries a few --skip values and leaving out each frame,
// for the hints.
SearchReport SearchCrc(const SearchQuery& query, bool probe = true);

}  // namespace vantrel
