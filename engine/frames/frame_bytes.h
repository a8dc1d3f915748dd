// A frame's run of bytes as a trace reader gives it: a view of bytes held
// elsewhere (a binary trace's read block, valid until the reader's next
// step), so that a frame is checked where it was read, or bytes of its
// own, for readers that gather them and for frames kept longer. A copy or
// a move always owns its bytes, so that no view outlives the step it was
// given for. It reads as a vector of bytes does; any change makes the
// bytes its own first.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vantrel {

class FrameBytes {
 public:
  FrameBytes() = default;
  FrameBytes(const FrameBytes& other) : own_(other.begin(), other.end()) { Point(); }
  FrameBytes(FrameBytes&& other) { *this = std::move(other); }
  FrameBytes& operator=(const FrameBytes& other) {
    if (this != &other) assign(other.begin(), other.end());
    return *this;
  }
  FrameBytes& operator=(FrameBytes&& other) {
    if (this == &other) return *this;
    if (other.viewing_) {
      own_.assign(other.begin(), other.end());
    } else {
      own_ = std::move(other.own_);
    }
    Point();
    other.clear();
    return *this;
  }
  FrameBytes& operator=(std::vector<std::uint8_t> bytes) {
    own_ = std::move(bytes);
    Point();
    return *this;
  }

  // Shows these bytes, which must stay as they are while the frame is used.
  void View(std::span<const std::uint8_t> bytes) {
    view_ = bytes;
    viewing_ = true;
  }

  const std::uint8_t* data() const { return view_.data(); }
  std::size_t size() const { return view_.size(); }
  bool empty() const { return view_.empty(); }
  const std::uint8_t* begin() const { return view_.data(); }
  const std::uint8_t* end() const { return view_.data() + view_.size(); }
  const std::uint8_t& operator[](std::size_t i) const { return view_[i]; }
  const std::uint8_t& back() const { return view_.back(); }

  std::uint8_t& operator[](std::size_t i) { return Own()[i]; }
  std::uint8_t& back() { return Own()[own_.size() - 1]; }
  void push_back(std::uint8_t byte) {
    Own();
    own_.push_back(byte);
    Point();
  }
  template <typename It>
  void assign(It first, It last) {
    own_.assign(first, last);
    Point();
  }
  void assign(std::size_t n, std::uint8_t byte) {
    own_.assign(n, byte);
    Point();
  }
  void clear() {
    own_.clear();
    Point();
  }

  friend bool operator==(const FrameBytes& a, const FrameBytes& b) {
    return std::ranges::equal(a, b);
  }
  friend bool operator==(const FrameBytes& a, const std::vector<std::uint8_t>& b) {
    return std::ranges::equal(a, b);
  }

 private:
  // The bytes made the frame's own, where they were a view; their start.
  std::uint8_t* Own() {
    if (viewing_) {
      own_.assign(view_.begin(), view_.end());
      Point();
    }
    return own_.data();
  }
  void Point() {
    view_ = own_;
    viewing_ = false;
  }

  std::vector<std::uint8_t> own_;
  std::span<const std::uint8_t> view_;  // the bytes shown: own_'s, or those viewed
  bool viewing_ = false;
};

}  // namespace vantrel
