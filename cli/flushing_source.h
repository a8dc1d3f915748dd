// A byte source that writes out the output gathered so far before each
// read, so that a user typing entries or frames sees each answer before
// typing the next. Once a write has failed the input ends there: an
// endless input would otherwise be read for ever into an output that
// takes nothing.
#pragma once

#include <cstddef>
#include <string>

#include "frame_input.h"

namespace vantrel::cli {

// Output is anything with Flush() and Failed(): the batch, or an output
// buffer.
template <class Output>
class FlushingSource : public ByteSource {
 public:
  FlushingSource(ByteSource& in, Output& out) : in_(in), out_(out) {}
  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    out_.Flush();
    if (out_.Failed()) return 0;
    return in_.Read(buffer, size);
  }
  std::string Error() const override { return in_.Error(); }

 private:
  ByteSource& in_;
  Output& out_;
};

}  // namespace vantrel::cli
