// What the frame commands share: reading their frames, a refused frame's
// message and JSON record, and a list of matches in both forms.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "frame_input.h"
#include "frame_setting.h"
#include "frame_text.h"
#include "output_buffer.h"

namespace vantrel::cli {

// One frame as read: its text (blanks dropped) and where it came from.
struct FrameSource {
  std::string_view text;
  long line = 0;           // its line of standard input, 0 for an argument
  std::size_t length = 0;  // its length in characters (all of it, when cut)
  bool cut = false;        // longer than a frame may be; text is its start
};

// Calls take for each frame: the arguments, or with none each non-blank
// line of standard input (what out holds is written first, so that typed
// frames get their answers at once). Returns false, with the message on
// err, when standard input could not be read.
bool ForEachFrame(const std::vector<std::string>& args, ByteSource& in, OutputBuffer& out,
                  std::ostream& err, const std::function<void(const FrameSource&)>& take);

// The frame's units, or why it is refused: too long, or not a frame.
FrameText ReadFrame(const FrameSource& source, bool bitEntry);

// Writes a refused frame's message to err and, with json, its record to
// out: {"KEY": "<first 64 characters>", "error": reason, "length": N}.
void RefuseFrame(const FrameSource& source, const std::string& reason, bool json,
                 std::string_view key, OutputBuffer& out, std::ostream& err);

struct SettingMatch {
  FrameSetting setting;
  bool swapped = false;
};

// [{setting..., "swapped": false}, ...]
std::string MatchesJson(const std::vector<SettingMatch>& matches);

// One line per match: "  fits     SETTING" or "  swapped  SETTING", or
// "  nothing fits" when there is none.
void AppendMatchLines(std::string& out, const std::vector<SettingMatch>& matches);

// The matches of a frame or capture: exact ones first, then the swapped
// ones, each in candidate order (the window's settings first).
std::vector<SettingMatch> OrderedMatches(const FrameMatcher& matcher,
                                         const std::vector<FrameMatch>& matches);

}  // namespace vantrel::cli
