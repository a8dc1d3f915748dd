/*
 * Opens a named file or passes on standard input, giving both as one ByteInput pointer.
 */
#include "trace_input.h"

#include <cerrno>
#include <cstring>

namespace vantrel::cli {

std::optional<CaptureFile> OpenCapture(const std::string& path, ByteSource& in,
                                       std::string& error) {
  CaptureFile capture;
  if (path == "-") {
    capture.name = "standard input";
    capture.input = &in;
    return capture;
  }
  capture.name = path;
  // Cleared so that an older error is not reported as the reason.
  errno = 0;
  capture.file = std::make_unique<std::ifstream>(path, std::ios::binary);
  if (!capture.file->is_open()) {
    error = "cannot open " + path + ": " + (errno != 0 ? std::strerror(errno) : "cannot be read");
    return std::nullopt;
  }
  // Both objects live on the heap, so input stays valid when the CaptureFile is moved.
  capture.stream = std::make_unique<StreamInput>(*capture.file);
  capture.input = capture.stream.get();
  return capture;
}

}  // namespace vantrel::cli
