// A capture opened in its format: the Proxmark3 binary trace, the client's
// text table or plain lines, told apart by the first bytes unless a format
// is forced.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "byte_input.h"
#include "trace_frame.h"

namespace vantrel {

enum class TraceFormat { Auto, Proxmark3, Table, Lines };

// "auto", "proxmark3" (also "pm3", "binary"), "table", "lines" (also
// "plain"), without regard to case.
std::optional<TraceFormat> TraceFormatNamed(std::string_view name);
std::string_view TraceFormatName(TraceFormat format);

// The format of a capture that starts with these bytes: binary when a
// control character other than tab, line end and escape (the start of a
// colour code) occurs, else a table when a line holds a row with source
// "Rdr" or "Tag", else plain lines.
TraceFormat SniffTraceFormat(std::string_view head);

// Bytes looked at to tell the format.
inline constexpr std::size_t kSniffBytes = 4096;

struct OpenedTrace {
  TraceFormat format = TraceFormat::Lines;
  std::unique_ptr<TraceReader> reader;
};

// A reader for the input, which must outlive it. With Auto the first bytes
// are read to tell the format and given back to the reader. With bits,
// plain lines are strings of 0 and 1.
OpenedTrace OpenTrace(ByteInput& input, TraceFormat format, bool bits);

}  // namespace vantrel
