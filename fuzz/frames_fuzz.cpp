// Fuzz target for the frame work's fast paths. Each input is a setting byte
// and a text. Checked against plain forms:
//   - the four results in one pass: where the run of hex digits stops, and
//     its four CRCs as the numeric bit-serial registers give them;
//   - hex digits read a chunk at a time: the stop and the bytes before it,
//     as read one character at a time;
//   - identification by live candidates: the text's bytes cut into frames
//     at its newlines, the verdict after each frame equals matching every
//     candidate on every frame so far.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/frames/four_results.h"
#include "engine/frames/frame_match.h"
#include "engine/frames/hex_digits.h"
#include "fuzz_target.h"
#include "support/numeric_crc.h"

namespace vantrel::fuzz {
namespace {

[[noreturn]] void Fail(const char* what, std::string_view text) {
  std::fprintf(stderr, "frames_fuzz: %s (text of %zu bytes)\n", what, text.size());
  std::abort();
}

int DigitOf(char c) { return HexDigitValueOf(static_cast<unsigned char>(c)); }

// The leading run of hex digits, as the window reads it: pairs, a lone last
// digit standing for itself twice.
std::basic_string<std::uint8_t> RunBytes(std::string_view run) {
  std::basic_string<std::uint8_t> bytes;
  for (std::size_t i = 0; i < run.size(); i += 2) {
    const int high = DigitOf(run[i]);
    const int low = i + 1 < run.size() ? DigitOf(run[i + 1]) : high;
    bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
  }
  return bytes;
}

void CheckFourResults(std::string_view text, std::uint8_t setting) {
  static constexpr WindowStart kStarts[] = {WindowStart::Zero, WindowStart::Ones,
                                            WindowStart::Preset3791};
  const unsigned start = setting % 3;
  const bool complement = (setting / 3) % 2 != 0;
  const FourResults four(kStarts[start], complement);
  std::size_t stop = 0;
  while (stop < text.size() && DigitOf(text[stop]) >= 0) ++stop;
  const FourResults::Scan scan = four.Run(text);
  if (scan.digits != stop) Fail("the one pass stops elsewhere", text);
  const numeric::Registers want = numeric::OfBytes(
      RunBytes(text.substr(0, stop)), numeric::Setting{static_cast<int>(start) + 1, complement, 0});
  for (std::size_t v = 0; v < 4; ++v) {
    if (scan.crcs[v] != want[v]) Fail("a result of the one pass differs", text);
  }
}

void CheckHexBytes(std::string_view text) {
  std::size_t stop = 0;
  while (stop < text.size() && DigitOf(text[stop]) >= 0) ++stop;
  std::vector<std::uint8_t> bytes(text.size() / 2);
  if (ReadHexBytes(text, bytes.data()) != stop) Fail("the chunked reading stops elsewhere", text);
  const std::basic_string<std::uint8_t> want = RunBytes(text.substr(0, stop - stop % 2));
  for (std::size_t i = 0; i < want.size(); ++i) {
    if (bytes[i] != want[i]) Fail("a byte of the chunked reading differs", text);
  }
}

void CheckIdentification(std::string_view text, bool bitEntry) {
  static const FrameMatcher bytes(FrameCandidates(false, false), false);
  static const FrameMatcher bits(FrameCandidates(true, false), true);
  const FrameMatcher& matcher = bitEntry ? bits : bytes;
  Identification id(matcher);
  std::vector<FrameMatch> fit(matcher.Candidates().size(), FrameMatch::None);
  std::vector<FrameMatch> matches;
  std::size_t frames = 0;
  for (std::size_t at = 0; at <= text.size() && frames < 16;) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::vector<std::uint8_t> frame;
    for (std::size_t i = at; i < end; ++i) {
      frame.push_back(static_cast<std::uint8_t>(bitEntry ? text[i] & 1 : text[i]));
    }
    id.Add(frame);
    matcher.Match(frame, matches);
    for (std::size_t c = 0; c < fit.size(); ++c) {
      if (frames == 0) {
        fit[c] = matches[c];
      } else if (fit[c] != matches[c]) {
        fit[c] = FrameMatch::None;
      }
    }
    ++frames;
    if (id.Matches() != fit) Fail("the live candidates give another verdict", text);
    at = end + 1;
  }
}

}  // namespace
}  // namespace vantrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  vantrel::fuzz::CheckFourResults(text, data[0]);
  vantrel::fuzz::CheckHexBytes(text);
  vantrel::fuzz::CheckIdentification(text, data[0] & 0x80);
  return 0;
}
