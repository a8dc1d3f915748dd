// Bytes given to a trace reader a few at a time, as a pipe may give them:
// readers must read the same frames however their input is split.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/frames/byte_input.h"

namespace vantrel::testing {

class SplitInput : public ByteInput {
 public:
  // At most `step` bytes a read.
  SplitInput(std::string_view bytes, std::size_t step) : bytes_(bytes), step_(step) {}
  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    const std::size_t n = std::min({size, step_, bytes_.size() - pos_});
    std::copy_n(bytes_.data() + pos_, n, buffer);
    pos_ += n;
    return static_cast<std::ptrdiff_t>(n);
  }
  std::string Error() const override { return {}; }

 private:
  std::string_view bytes_;
  std::size_t step_;
  std::size_t pos_ = 0;
};

}  // namespace vantrel::testing
