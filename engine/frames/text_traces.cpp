/*
 * Reads captures in two text forms and gives one frame or one piece of damage per step. The table
 * reader holds each frame back until the next row with a source, or the end, shows that no
 * continuation follows; the plain reader finishes a frame on each line it accepts. Both take lines
 * from LineInput and prefix damage in a line with its number. When the lines run out, both go
 * through ReadErrorStep, which reports a read error once and then gives End.
 */
#include "text_traces.h"

#include <charconv>

#include "engine/ascii_text.h"
#include "engine/frames/frame_text.h"

namespace vantrel {
namespace {

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A read error, given once as damage.
TraceStep ReadErrorStep(const LineInput& lines, bool& given, std::string& damage) {
  if (lines.ReadError() && !given) {
    given = true;
    damage = "read error: " + *lines.ReadError();
    return TraceStep::Damaged;
  }
  return TraceStep::End;
}

std::string AtLine(long number) { return "line " + std::to_string(number) + ": "; }

// A direction leading a plain line, taken off the text; nullopt when there
// is none.
std::optional<TraceDirection> TakeDirection(std::string_view& text) {
  // Words are tried in order and matched without regard to case. A colon after the word goes too,
  // so "Rdr: 26" leaves " 26", whose blank the later steps skip.
  struct Lead {
    std::string_view word;
    TraceDirection direction;
  };
  static constexpr Lead kLeads[] = {
      {"rdr", TraceDirection::Reader}, {"tag", TraceDirection::Tag},
      {"r:", TraceDirection::Reader},  {"t:", TraceDirection::Tag},
      {">", TraceDirection::Reader},   {"<", TraceDirection::Tag},
  };
  for (const Lead& lead : kLeads) {
    if (StartsWithIgnoringCase(text, lead.word)) {
      text.remove_prefix(lead.word.size());
      if (!text.empty() && text[0] == ':') text.remove_prefix(1);
      return lead.direction;
    }
  }
  return std::nullopt;
}

}  // namespace

// Needs at least three bars; a fourth ends the data column, and what follows it is ignored. The
// heading line fails because its source column reads "Src". An empty source passes only with empty
// start and end columns.
bool SplitTableRow(std::string_view line, TableRow& row) {
  std::string_view fields[4];
  std::size_t from = 0;
  for (int i = 0; i < 4; ++i) {
    const std::size_t bar = line.find('|', from);
    if (bar == std::string_view::npos) {
      if (i < 3) return false;
      fields[i] = line.substr(from);
    } else {
      fields[i] = line.substr(from, bar - from);
      from = bar + 1;
    }
  }
  row.start = Trim(fields[0]);
  row.src = Trim(fields[2]);
  row.data = Trim(fields[3]);
  if (!row.src.empty() && !EqualsIgnoringCase(row.src, "rdr") &&
      !EqualsIgnoringCase(row.src, "tag"))
    return false;
  if (row.src.empty() && (!row.start.empty() || !Trim(fields[1]).empty())) return false;
  return true;
}

TraceStep Pm3TableReader::Next(TraceFrame& frame, std::string& damage) {
  // Damage found while a frame was held comes out one step after that frame, which keeps the order
  // of the capture.
  if (!pendingDamage_.empty()) {
    damage = std::move(pendingDamage_);
    pendingDamage_.clear();
    return TraceStep::Damaged;
  }
  TextLine line;
  TableRow row;
  std::string error;
  while (lines_.Next(line)) {
    if (!SplitTableRow(line.text, row) || row.data.empty()) continue;
    if (row.src.empty()) {
      // A continuation row: more bytes of the frame above.
      if (!holding_) continue;
      // A bad continuation discards the whole held frame, and the damage is reported in its place.
      if (!AppendTraceData(row.data, false, held_, error)) {
        damage = AtLine(line.number) + error;
        holding_ = false;
        return TraceStep::Damaged;
      }
      continue;
    }
    TraceFrame next;
    next.direction =
        EqualsIgnoringCase(row.src, "tag") ? TraceDirection::Tag : TraceDirection::Reader;
    std::uint64_t start = 0;
    const auto [end, ec] =
        std::from_chars(row.start.data(), row.start.data() + row.start.size(), start);
    // Taken only when the whole column is a decimal number; otherwise the timestamp keeps its
    // default.
    if (ec == std::errc{} && end == row.start.data() + row.start.size()) next.timestamp = start;
    const bool ok = AppendTraceData(row.data, false, next, error);
    if (line.cut)
      error = "the row is longer than " + std::to_string(LineInput::kLongest) + " bytes";
    if (!ok || line.cut) {
      std::string text = AtLine(line.number) + error;
      // The held frame is complete and goes out first; the damage waits in pendingDamage_ for the
      // next step.
      if (holding_) {
        holding_ = false;
        frame = std::move(held_);
        pendingDamage_ = std::move(text);
        return TraceStep::Frame;
      }
      damage = std::move(text);
      return TraceStep::Damaged;
    }
    // A new row with a source proves the held frame complete, so the two change places.
    if (holding_) {
      frame = std::move(held_);
      held_ = std::move(next);
      return TraceStep::Frame;
    }
    held_ = std::move(next);
    holding_ = true;
  }
  // The end of input releases the last frame. The next call finds no more lines and goes on to the
  // read error or End.
  if (holding_) {
    holding_ = false;
    frame = std::move(held_);
    return TraceStep::Frame;
  }
  return ReadErrorStep(lines_, readErrorGiven_, damage);
}

TraceStep PlainLinesReader::Next(TraceFrame& frame, std::string& damage) {
  TextLine line;
  std::string error;
  while (lines_.Next(line)) {
    std::string_view text = Trim(line.text);
    if (text.empty() || text[0] == '#') continue;
    frame.Clear();
    frame.direction = TakeDirection(text).value_or(TraceDirection::Reader);
    if (line.cut) {
      damage =
          AtLine(line.number) + "longer than " + std::to_string(LineInput::kLongest) + " bytes";
      return TraceStep::Damaged;
    }
    if (!ReadLineFrame(text, frame, error)) {
      damage = AtLine(line.number) + error;
      return TraceStep::Damaged;
    }
    return TraceStep::Frame;
  }
  return ReadErrorStep(lines_, readErrorGiven_, damage);
}

// Fills frame.bytes and lastBits from text whose direction is already removed. Blanks are stripped
// before ReadFrameText, so "93 20" arrives there as "9320".
bool PlainLinesReader::ReadLineFrame(std::string_view text, TraceFrame& frame, std::string& error) {
  // Parity marks are the trace's own form; everything else is read as the
  // frame commands read a frame, after a short frame's "(n)".
  if (text.find('!') != std::string_view::npos) return AppendTraceData(text, bits_, frame, error);
  std::uint8_t lastBits = 0;
  const std::size_t open = text.rfind('(');
  if (!bits_ && open != std::string_view::npos && text.back() == ')') {
    // For "26(7)" open is 2, so count is the single character "7" and text becomes "26". A count
    // of 8 is stored as 0, meaning a whole last byte.
    const std::string_view count = text.substr(open + 1, text.size() - open - 2);
    if (count.size() != 1 || count[0] < '1' || count[0] > '8') {
      error = "the bit count in parentheses is not 1 to 8";
      return false;
    }
    lastBits = static_cast<std::uint8_t>((count[0] - '0') % 8);
    text = text.substr(0, open);
  }
  digits_.clear();
  for (char c : text) {
    if (c != ' ' && c != '\t') digits_ += c;
  }
  ReadFrameText(digits_, bits_, read_);
  if (read_.refused) {
    error = read_.refusal.Describe();
    return false;
  }
  if (!bits_) {
    frame.bytes.assign(read_.units.begin(), read_.units.end());
    frame.lastBits = frame.bytes.empty() ? 0 : lastBits;
    return true;
  }
  // Each unit is one bit here, and the size is rounded up: 9 units need 2 bytes, the ninth lands
  // in the top bit of the second, and lastBits is 1.
  frame.bytes.assign((read_.units.size() + 7) / 8, 0);
  for (std::size_t i = 0; i < read_.units.size(); ++i) {
    frame.bytes[i / 8] |= static_cast<std::uint8_t>(read_.units[i] << (7 - i % 8));
  }
  frame.lastBits = static_cast<std::uint8_t>(read_.units.size() % 8);
  return true;
}

}  // namespace vantrel
