// One output buffer for a whole run: entries are written into it as plain
// bytes and it goes to the stream in large blocks.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <ostream>
#include <string_view>

namespace vantrel::cli {

// A constant text of at most kLongest bytes that a hot path writes for
// every entry (a JSON record's opening, say), held in a fixed-size array
// so that it is copied in one move of constant size.
class ShortText {
 public:
  static constexpr std::size_t kLongest = 32;

  ShortText() = default;
  // The text; one longer than kLongest is cut (the callers' are shorter).
  explicit ShortText(std::string_view text) : size_(std::min(text.size(), kLongest)) {
    std::memcpy(bytes_.data(), text.data(), size_);
  }

  const char* Data() const { return bytes_.data(); }
  std::size_t Size() const { return size_; }

 private:
  std::array<char, kLongest> bytes_{};
  std::size_t size_ = 0;
};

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

  // Copies all kLongest bytes, then keeps the text's own.
  void Append(const ShortText& text) {
    std::memcpy(Reserve(ShortText::kLongest), text.Data(), ShortText::kLongest);
    size_ += text.Size();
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
