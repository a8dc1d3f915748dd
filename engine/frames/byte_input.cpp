#include "byte_input.h"

#include <algorithm>
#include <cstring>

namespace vantrel {

std::ptrdiff_t MemoryInput::Read(char* buffer, std::size_t size) {
  const std::size_t n = std::min(size, bytes_.size() - pos_);
  if (n > 0) std::memcpy(buffer, bytes_.data() + pos_, n);
  pos_ += n;
  return static_cast<std::ptrdiff_t>(n);
}

std::ptrdiff_t StreamInput::Read(char* buffer, std::size_t size) {
  in_.read(buffer, static_cast<std::streamsize>(size));
  const std::streamsize got = in_.gcount();
  // Bytes read before the stream went bad still count; the error shows at
  // the next read.
  if (got == 0 && in_.bad()) return -1;
  return static_cast<std::ptrdiff_t>(got);
}

std::ptrdiff_t PrefixedInput::Read(char* buffer, std::size_t size) {
  if (pos_ < prefix_.size()) {
    const std::size_t n = std::min(size, prefix_.size() - pos_);
    std::memcpy(buffer, prefix_.data() + pos_, n);
    pos_ += n;
    return static_cast<std::ptrdiff_t>(n);
  }
  return rest_.Read(buffer, size);
}

}  // namespace vantrel
