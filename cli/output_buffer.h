// One output buffer for a whole run: entries are written into it as plain
// bytes and it goes to the stream in large blocks.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <ostream>
#include <string_view>

namespace vantrel::cli {

class OutputBuffer {
 public:
  static constexpr std::size_t kCapacity = 256 * 1024;

  explicit OutputBuffer(std::ostream& out) : out_(out), data_(new char[kCapacity]) {}
  ~OutputBuffer() { Flush(); }
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  // Appends text; a text longer than the buffer goes straight to the stream.
  void Append(std::string_view text) {
    if (kCapacity - size_ < text.size()) {
      Flush();
      if (text.size() > kCapacity) {
        out_.write(text.data(), static_cast<std::streamsize>(text.size()));
        return;
      }
    }
    std::memcpy(data_.get() + size_, text.data(), text.size());
    size_ += text.size();
  }

  void Append(char c) {
    if (size_ == kCapacity) Flush();
    data_[size_++] = c;
  }

  // Room for n more bytes (n at most kCapacity), to be filled and then
  // committed with Commit(n).
  char* Reserve(std::size_t n) {
    if (kCapacity - size_ < n) Flush();
    return data_.get() + size_;
  }
  void Commit(std::size_t n) { size_ += n; }

  // Whether a write to the stream has failed.
  bool Failed() const { return out_.fail(); }

  // Writes what the buffer holds to the stream.
  void Flush() {
    if (size_ == 0) return;
    out_.write(data_.get(), static_cast<std::streamsize>(size_));
    size_ = 0;
  }

 private:
  std::ostream& out_;
  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
};

}  // namespace vantrel::cli
