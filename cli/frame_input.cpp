#include "frame_input.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vantrel::cli {
namespace {

constexpr std::size_t kBlockSize = 256 * 1024;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Appends text to out without its blanks and tabs.
void AppendWithoutBlanks(std::string& out, std::string_view text) {
  for (const char c : text) {
    if (!IsBlank(c)) out += c;
  }
}

bool HasBlank(std::string_view text) {
  return std::memchr(text.data(), ' ', text.size()) != nullptr ||
         std::memchr(text.data(), '\t', text.size()) != nullptr;
}

}  // namespace

std::ptrdiff_t DescriptorSource::Read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, size);
    if (got >= 0) return got;
    if (errno != EINTR) {
      errno_ = errno;
      return -1;
    }
  }
}

std::string DescriptorSource::Error() const { return std::strerror(errno_); }

std::string DropBlanks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendWithoutBlanks(out, text);
  return out;
}

// A text of more than 3 bytes per character of the longest entry has more
// characters than that: no UTF-8 byte sequence gives less than one 16-bit
// character per 3 bytes. The block has room for reads past a plain line.
FrameReader::FrameReader(ByteSource& source, std::size_t longest)
    : source_(source), hold_(3 * longest), block_(new char[kBlockSize + kPlainReadable]) {}

// Reads the next block into the buffer. The first block is at least as
// long as a byte order mark, so that one can be dropped.
bool FrameReader::Refill() {
  pos_ = end_ = 0;
  if (ended_ || error_) return false;
  do {
    const std::ptrdiff_t got = source_.Read(block_.get() + end_, kBlockSize - end_);
    if (got < 0) {
      error_ = source_.Error();
      return false;
    }
    if (got == 0) {
      // A terminal gives the end once per Ctrl-D: it is not asked again.
      ended_ = true;
      break;
    }
    end_ += static_cast<std::size_t>(got);
  } while (!started_ && end_ < kByteOrderMark.size());
  if (!started_) {
    started_ = true;
    if (std::string_view(block_.get(), end_).starts_with(kByteOrderMark)) {
      pos_ = kByteOrderMark.size();
      if (pos_ == end_) return Refill();
    }
  }
  return pos_ < end_;
}

// Adds one byte of a gathered line: blanks are dropped, and past the bytes
// held whole the line is cut and only its characters counted.
void FrameReader::Put(char byte) {
  if (IsBlank(byte)) return;
  if (counting_) {
    PutCounted(byte);
    if (line_.size() < kKeptBytes) line_ += byte;
    return;
  }
  line_ += byte;
  if (line_.size() <= hold_) return;
  counting_ = true;
  counted_ = 0;
  decoder_ = Utf8Decoder();
  for (const char held : line_) PutCounted(held);
  line_.resize(std::min(line_.size(), kKeptBytes));
}

void FrameReader::PutCounted(char byte) {
  char16_t units[2];
  counted_ += static_cast<std::size_t>(decoder_.Feed(static_cast<unsigned char>(byte), units));
}

// A line found whole in the block: drops its carriage return and blanks.
bool FrameReader::Finish(std::string_view text, FrameLine& line) {
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  if (HasBlank(text)) {
    line_.clear();
    AppendWithoutBlanks(line_, text);
    text = line_;
  }
  if (text.empty()) return false;
  line.number = number_;
  line.cut = text.size() > hold_;
  line.length = line.cut ? Utf16Length(text) : 0;
  line.text = line.cut ? text.substr(0, kKeptBytes) : text;
  return true;
}

bool FrameReader::FinishGathered(FrameLine& line) {
  if (counting_) {
    char16_t units[2];
    counted_ += static_cast<std::size_t>(decoder_.Finish(units));
  } else if (line_.empty()) {
    return false;
  }
  line.number = number_;
  line.cut = counting_;
  line.length = counting_ ? counted_ : 0;
  line.text = line_;
  return true;
}

bool FrameReader::Next(FrameLine& line) {
  for (;;) {
    if (pos_ == end_ && !Refill()) return false;
    ++number_;
    const char* start = block_.get() + pos_;
    const auto* newline = static_cast<const char*>(std::memchr(start, '\n', end_ - pos_));
    if (newline != nullptr) {
      pos_ += static_cast<std::size_t>(newline - start) + 1;
      if (Finish(std::string_view(start, static_cast<std::size_t>(newline - start)), line)) {
        return true;
      }
      continue;
    }

    // The line runs past the block: gather it block by block. A carriage
    // return at the end of a block is held back until it is known whether
    // the line ends right after it.
    line_.clear();
    counting_ = false;
    bool heldReturn = false;
    auto put = [&](std::string_view chunk, bool lineEnds) {
      if (heldReturn && !(lineEnds && chunk.empty())) Put('\r');
      heldReturn = false;
      if (!chunk.empty() && chunk.back() == '\r') {
        chunk.remove_suffix(1);
        heldReturn = !lineEnds;
      }
      for (const char byte : chunk) Put(byte);
    };
    put(std::string_view(start, end_ - pos_), false);
    for (;;) {
      if (!Refill()) {
        if (error_) return false;
        put({}, true);  // the input ends without a line break
        break;
      }
      start = block_.get();
      newline = static_cast<const char*>(std::memchr(start, '\n', end_));
      if (newline != nullptr) {
        pos_ = static_cast<std::size_t>(newline - start) + 1;
        put(std::string_view(start, pos_ - 1), true);
        break;
      }
      put(std::string_view(start, end_), false);
    }
    if (FinishGathered(line)) return true;
  }
}

}  // namespace vantrel::cli
