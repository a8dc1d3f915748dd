// The captures a command line names, opened for the trace readers: a file,
// or standard input for "-".
#pragma once

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/frames/byte_input.h"
#include "frame_input.h"

namespace vantrel::cli {

// One capture opened: its name as given and its bytes.
struct CaptureFile {
  std::string name;  // the path, or "standard input"
  std::unique_ptr<std::ifstream> file;
  std::unique_ptr<StreamInput> stream;
  ByteInput* input = nullptr;  // the file's stream, or standard input
};

// Opens the path ("-": standard input); nullopt with the reason (the
// system's words) when the file cannot be opened.
std::optional<CaptureFile> OpenCapture(const std::string& path, ByteSource& in, std::string& error);

}  // namespace vantrel::cli
