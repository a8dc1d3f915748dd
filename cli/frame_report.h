// What the frame commands share: reading their frames, a refused frame's
// message and JSON record, and a list of matches in both forms.
#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/calculator.h"
#include "engine/frames/frame_text.h"
#include "engine/frames/hex_digits.h"
#include "flushing_source.h"
#include "frame_input.h"
#include "frame_setting.h"
#include "json_writer.h"
#include "output_buffer.h"
#include "units_text.h"

namespace vantrel::cli {

// A frame read by the engine's frame reader, and why it is refused as one
// line of text (empty when it is a frame).
struct FrameRead : FrameText {
  std::string error;
};

// One frame as read: its text (blanks dropped) and where it came from.
struct FrameSource {
  std::string_view text;
  LineNumber line = 0;     // its line of standard input, 0 for an argument
  std::size_t length = 0;  // when cut, its length in 16-bit characters
  bool cut = false;        // longer than a frame may be; text is its start
  // A line of plain hex digit pairs in byte entry: its bytes, read in the
  // same pass that found the line's end.
  bool plain = false;
  std::span<const std::uint8_t> bytes;

  // Its length in 16-bit characters, counted only when a refusal needs it.
  std::size_t Length() const { return cut ? length : Utf16Length(text); }
};

// Frames are held to the longest entry the tool takes.
inline constexpr std::size_t kLongestFrame = kMaxByteEntryLength;

// Calls take(const FrameSource&) for each frame: the arguments, or with
// none each non-blank line of standard input. A line of plain digit pairs
// (ending in '\n' or "\r\n") is found and read as bytes in one pass over
// the reader's block (the bytes serve byte entry; bit entry reads the
// text); any other line goes through the reader's own scan. Returns false, with the message on err,
// when standard input could not be read.
template <typename Take>
bool ForEachFrame(const std::vector<std::string>& args, ByteSource& in, OutputBuffer& out,
                  std::ostream& err, Take&& take) {
  if (!args.empty()) {
    for (const std::string& arg : args) {
      const std::string text = DropBlanks(arg);
      if (IsCommentOnly(text)) continue;
      take(FrameSource{text, 0, 0, false, false, {}});
    }
    return true;
  }
  FlushingSource<OutputBuffer> source(in, out);
  FrameReader reader(source, kLongestFrame);
  std::vector<std::uint8_t> bytes(kLongestFrame / 2 + 1);
  for (FrameLine line;;) {
    const std::string_view ahead = reader.Ahead();
    const std::size_t digits = ReadHexBytes(ahead.substr(0, kLongestFrame + 1), bytes.data());
    // The line ends at '\n', or at "\r\n" as a line from Windows does.
    const bool crlf = digits < ahead.size() && ahead[digits] == '\r';
    const std::size_t end = digits + crlf;
    if (digits > 0 && digits % 2 == 0 && digits <= kLongestFrame && end < ahead.size() &&
        ahead[end] == '\n') {
      reader.TakePlain(digits, line, crlf);
      // The text from ahead, not from line: fresh from the registers.
      take(FrameSource{ahead.substr(0, digits), line.number, 0, false, true,
                       std::span<const std::uint8_t>(bytes.data(), digits / 2)});
      continue;
    }
    if (!reader.Next(line)) break;
    if (IsCommentOnly(line.text)) continue;
    take(FrameSource{line.text, line.number, line.length, line.cut, false, {}});
  }
  if (!reader.ReadError()) return true;
  out.Flush();
  err << "vantrel-crc: cannot read standard input: " << *reader.ReadError() << '\n';
  return false;
}

// The frame's units, or why it is refused: too long, or not a frame; into
// frame, whose storage is reused.
void ReadFrame(const FrameSource& source, bool bitEntry, FrameRead& frame);

// Reads the frame into frame; false, with the frame refused as below, when
// it is not one.
bool ReadOrRefuse(const FrameSource& source, bool bitEntry, FrameRead& frame, bool json,
                  std::string_view key, OutputBuffer& out, std::ostream& err);

// Writes a refused frame's message to err and, with json, its record to
// out: {"KEY": "<first 64 characters>", "error": reason, "length": N}.
void RefuseFrame(const FrameSource& source, const std::string& reason, bool json,
                 std::string_view key, OutputBuffer& out, std::ostream& err);

struct SettingMatch {
  FrameSetting setting;
  bool swapped = false;
};

// How many digits (bits with bit entry) the match's CRC takes at the end
// of a frame.
std::size_t CrcDigits(const SettingMatch& match);

// [{setting..., "swapped": false}, ...]; given the frame's digits, each
// match also carries its own "data" and "sent", split at its CRC's width;
// withOptions adds each model's parameters as options ("options").
Json MatchesJson(const std::vector<SettingMatch>& matches, std::string_view digits = {},
                 bool withOptions = false);

// One line per match: "  fits     SETTING" or "  swapped  SETTING", or
// "  nothing fits" when there is none. Given the frame's digits, each line
// ends with the match's CRC in the frame: "  (8-bit CRC 6A)"; withOptions
// ends it with the model's parameters as options.
void AppendMatchLines(std::string& out, const std::vector<SettingMatch>& matches,
                      std::string_view digits = {}, bool withOptions = false);

// The matches of a frame or capture: exact ones first, then the swapped
// ones, each in candidate order (the window's settings first).
std::vector<SettingMatch> OrderedMatches(const FrameMatcher& matcher,
                                         const std::vector<FrameMatch>& matches);

// The width of every candidate the matcher tries, for the odds of a
// chance fit.
std::vector<int> CandidateWidths(const FrameMatcher& matcher);

}  // namespace vantrel::cli
