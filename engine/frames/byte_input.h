// Where a trace's bytes come from: a file, a stream or memory, read in
// blocks so that a reader's memory does not grow with the trace.
#pragma once

#include <cstddef>
#include <istream>
#include <span>
#include <string>

namespace vantrel {

class ByteInput {
 public:
  virtual ~ByteInput() = default;
  // Reads up to size bytes into buffer and returns how many: 0 at the end of
  // the input, -1 after a read error, whose text Error() then gives.
  virtual std::ptrdiff_t Read(char* buffer, std::size_t size) = 0;
  virtual std::string Error() const = 0;
};

// Bytes held in memory, not copied: they must outlive the input.
class MemoryInput : public ByteInput {
 public:
  explicit MemoryInput(std::span<const char> bytes) : bytes_(bytes) {}
  std::ptrdiff_t Read(char* buffer, std::size_t size) override;
  std::string Error() const override { return {}; }

 private:
  std::span<const char> bytes_;
  std::size_t pos_ = 0;
};

// An input stream; a stream that goes bad is a read error.
class StreamInput : public ByteInput {
 public:
  explicit StreamInput(std::istream& in) : in_(in) {}
  std::ptrdiff_t Read(char* buffer, std::size_t size) override;
  std::string Error() const override { return "Input/output error"; }

 private:
  std::istream& in_;
};

// Some bytes already read from an input, given back before the rest of it.
class PrefixedInput : public ByteInput {
 public:
  PrefixedInput(std::string prefix, ByteInput& rest) : prefix_(std::move(prefix)), rest_(rest) {}
  std::ptrdiff_t Read(char* buffer, std::size_t size) override;
  std::string Error() const override { return rest_.Error(); }

 private:
  std::string prefix_;
  std::size_t pos_ = 0;
  ByteInput& rest_;
};

}  // namespace vantrel
