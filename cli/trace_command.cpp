// vantrel-crc trace: a verdict on every frame of a capture (a Proxmark3
// trace, the client's table, or plain lines), then a summary.
#include "command_runs.h"
#include "engine/frames/trace_check.h"
#include "engine/frames/trace_open.h"
#include "flushing_source.h"
#include "json_text.h"
#include "output_buffer.h"
#include "trace_input.h"
#include "trace_output.h"

namespace vantrel::cli {

// Options are settled before a capture is opened, so a usage error comes before any frame is
// written. One checker takes the frames of all captures, which puts them under one summary.
int RunTrace(const CommandLine& line) {
  const GivenOptions& given = line.given;
  TraceScheme scheme;
  const std::string protocol = given.Value("--protocol").value_or("auto");
  if (protocol != "auto") {
    scheme.protocol = FindTraceProtocol(protocol);
    if (scheme.protocol == nullptr) {
      return UsageError(line, "protocol " + JsonQuote(protocol) +
                                  " is not known; 'vantrel-crc protocols' lists them");
    }
  }
  TraceFormat format = TraceFormat::Auto;
  if (const std::optional<std::string> value = given.Value("--format")) {
    const std::optional<TraceFormat> named = TraceFormatNamed(*value);
    if (!named) {
      return UsageError(line,
                        "format " + JsonQuote(*value) + " is not auto, proxmark3, table or lines");
    }
    format = *named;
  }
  const bool json = given.Has("--json");
  const bool badOnly = given.Has("--bad-only");
  const bool bits = given.Has("--bits");
  scheme.bitFrames = bits;
  std::vector<std::string> paths = given.operands;
  // Without operands the loop below still runs once, and OpenCapture turns "-" into the command's
  // input.
  if (paths.empty()) paths.push_back("-");

  OutputBuffer buffer(line.out);
  FrameWriter writer(FrameShow{bits}, json);
  // The callback holds the writer and the buffer by reference, so both are declared ahead of the
  // checker. --bad-only skips only the writing: the frame has already gone to the checker.
  TraceChecker checker(
      scheme, [&](std::uint64_t index, const TraceFrame& frame, const FrameVerdict& verdict) {
        if (badOnly && !verdict.Wrong()) return;
        writer.Write(buffer, index, frame, verdict);
      });

  TraceReport report;
  TraceFrame frame;
  std::string damage;
  // Standard input stops once the output refuses a write (an endless input
  // would be read for ever), and so do the files.
  FlushingSource<OutputBuffer> in(line.in, buffer);
  for (const std::string& path : paths) {
    if (buffer.Failed()) break;
    std::string error;
    std::optional<CaptureFile> capture = OpenCapture(path, in, error);
    if (!capture) {
      // Frame lines still in the buffer go out ahead of the message; the return then leaves out
      // the summary.
      buffer.Flush();
      line.err << "vantrel-crc: trace: " << error << '\n';
      return 1;
    }
    OpenedTrace opened = OpenTrace(*capture->input, format, bits);
    report.formats.emplace_back(TraceFormatName(opened.format));
    for (TraceStep step; (step = opened.reader->Next(frame, damage)) != TraceStep::End;) {
      if (buffer.Failed()) break;
      if (step == TraceStep::Frame) {
        checker.Add(frame);
      } else {
        // Damage does not end the capture: it is counted, named on err, and the loop asks for the
        // next step.
        checker.AddDamage();
        line.err << "vantrel-crc: trace: " << capture->name << ": " << damage << '\n';
      }
    }
  }
  // Finish runs before the summary and fits are read, and before the summary is appended. The
  // report only points into the checker, which must outlive it.
  checker.Finish();
  report.summary = &checker.Summary();
  report.fits[0] = &checker.Fit(TraceDirection::Reader);
  report.fits[1] = &checker.Fit(TraceDirection::Tag);
  report.named = scheme.protocol != nullptr;
  buffer.Append(json ? SummaryJson(report) : SummaryText(report));
  buffer.Flush();
  // The same Wrong() decides "ok" in the JSON summary, so the exit status agrees with it.
  return checker.Summary().Wrong() ? 1 : 0;
}

}  // namespace vantrel::cli
