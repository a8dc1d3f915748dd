/*
 * Picks the reader for a capture by a forced format or by its first bytes. In Auto, OpenTrace
 * reads up to kSniffBytes, SniffTraceFormat judges them, and a SniffedReader puts them in front of
 * the remaining input so that the chosen reader still starts at the first byte. With a forced
 * format nothing is read ahead and that head is empty.
 */
#include "trace_open.h"

#include <array>

#include "engine/ascii_text.h"
#include "pm3_trace.h"
#include "text_traces.h"

namespace vantrel {
namespace {

struct FormatName {
  std::string_view name;
  TraceFormat format;
};

// TraceFormatName returns the first entry of a format, so its main name must stand before the
// aliases: Proxmark3 gives "proxmark3", not "pm3".
constexpr FormatName kFormatNames[] = {
    {"auto", TraceFormat::Auto},     {"proxmark3", TraceFormat::Proxmark3},
    {"pm3", TraceFormat::Proxmark3}, {"binary", TraceFormat::Proxmark3},
    {"table", TraceFormat::Table},   {"lines", TraceFormat::Lines},
    {"plain", TraceFormat::Lines},
};

// Owns what a reader reads from: the bytes read to tell the format, then
// the rest of the input.
class SniffedReader : public TraceReader {
 public:
  SniffedReader(std::string head, ByteInput& rest, TraceFormat format, bool bits)
      : input_(std::move(head), rest) {
    if (format == TraceFormat::Proxmark3) {
      reader_ = std::make_unique<Pm3TraceReader>(input_);
    } else if (format == TraceFormat::Table) {
      reader_ = std::make_unique<Pm3TableReader>(input_);
    } else {
      reader_ = std::make_unique<PlainLinesReader>(input_, bits);
    }
  }
  TraceStep Next(TraceFrame& frame, std::string& damage) override {
    return reader_->Next(frame, damage);
  }

 private:
  // reader_ is built on input_, so input_ must be declared first: it is then constructed before
  // reader_ and destroyed after it.
  PrefixedInput input_;
  std::unique_ptr<TraceReader> reader_;
};

}  // namespace

std::optional<TraceFormat> TraceFormatNamed(std::string_view name) {
  for (const FormatName& entry : kFormatNames) {
    if (EqualsIgnoringCase(name, entry.name)) return entry.format;
  }
  return std::nullopt;
}

std::string_view TraceFormatName(TraceFormat format) {
  for (const FormatName& entry : kFormatNames) {
    if (entry.format == format) return entry.name;
  }
  return "auto";
}

TraceFormat SniffTraceFormat(std::string_view head) {
  // One such byte anywhere decides for binary; bytes from 80h up count as text.
  for (char c : head) {
    const auto u = static_cast<unsigned char>(c);
    if ((u < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\x1b') || u == 0x7F) {
      return TraceFormat::Proxmark3;
    }
  }
  std::string line;
  TableRow row;
  std::size_t from = 0;
  while (from < head.size()) {
    std::size_t nl = head.find('\n', from);
    if (nl == std::string_view::npos) nl = head.size();
    line.assign(head.substr(from, nl - from));
    DropColourCodes(line);
    if (SplitTableRow(line, row) && !row.src.empty()) return TraceFormat::Table;
    from = nl + 1;
  }
  return TraceFormat::Lines;
}

OpenedTrace OpenTrace(ByteInput& input, TraceFormat format, bool bits) {
  std::string head;
  if (format == TraceFormat::Auto) {
    head.resize(kSniffBytes);
    std::size_t got = 0;
    // A read may give fewer bytes than asked, so reading goes on until the head is full or the
    // input ends or fails.
    while (got < head.size()) {
      const std::ptrdiff_t n = input.Read(head.data() + got, head.size() - got);
      if (n <= 0) break;  // a read error shows again to the reader
      got += static_cast<std::size_t>(n);
    }
    head.resize(got);
    format = SniffTraceFormat(head);
  }
  OpenedTrace opened;
  opened.format = format;
  opened.reader = std::make_unique<SniffedReader>(std::move(head), input, format, bits);
  return opened;
}

}  // namespace vantrel
