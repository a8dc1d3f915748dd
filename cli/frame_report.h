// What the frame commands share: the buffered output, a refused frame's
// message and JSON line, and a list of matches in both forms.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "frame_setting.h"

namespace vantrel::cli {

// Output gathered in one buffer and written in large blocks.
class OutputBuffer {
 public:
  explicit OutputBuffer(std::ostream& out) : out_(out) {}
  ~OutputBuffer() { Flush(); }
  std::string& Text() { return text_; }
  // Writes the buffer out once it is large.
  void Line() {
    text_ += '\n';
    if (text_.size() >= (1u << 16)) Flush();
  }
  void Flush() {
    out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    text_.clear();
  }

 private:
  std::ostream& out_;
  std::string text_;
};

// "vantrel-crc: line 3: frame "12G4": <reason>", the frame cut after 32
// characters.
std::string RefusedFrameLine(const std::string& where, std::string_view frame,
                             const std::string& reason);

// {"KEY": "<frame, first 64 characters>", "length": N, "error": reason}; the
// length only when the frame was cut.
std::string RefusedFrameJson(std::string_view key, std::string_view frame,
                             const std::string& reason);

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
