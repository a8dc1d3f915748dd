/*
 * Reads a file through a raw descriptor and folds its bytes into a CRC register block by block. A
 * failed open is kept as a negative descriptor with its errno, so it can also surface later as a
 * failed Read whose text Error gives.
 */
#include "file_input.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// Windows opens files as text unless told otherwise.
#ifndef O_BINARY
#define O_BINARY 0
#endif

namespace vantrel::cli {

FileSource::FileSource(const std::string& path) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_BINARY);
  if (fd_ < 0) errno_ = errno;
}

FileSource::~FileSource() {
  if (fd_ >= 0) ::close(fd_);
}

std::ptrdiff_t FileSource::Read(char* buffer, std::size_t size) {
  if (fd_ < 0) return -1;
  for (;;) {
    const auto got = ::read(fd_, buffer, static_cast<unsigned>(size));
    if (got >= 0) return got;
    // A signal that interrupts the read before it gives bytes is no error: the loop asks again.
    if (errno != EINTR) {
      errno_ = errno;
      return -1;
    }
  }
}

std::string FileSource::Error() const { return std::strerror(errno_); }

// One block at a time through the engine.
SourceCrc FeedSource(const CrcEngine& engine, CrcValue reg, ByteSource& source, FileBlock& block) {
  SourceCrc result;
  result.reg = reg;
  for (;;) {
    const std::ptrdiff_t got = source.Read(block.Data(), kFileBlock);
    if (got < 0) {
      // The register and size reached before the failure go back with the error's text.
      result.error = source.Error();
      return result;
    }
    if (got == 0) return result;
    result.reg = engine.Update(result.reg, {reinterpret_cast<const std::uint8_t*>(block.Data()),
                                            static_cast<std::size_t>(got)});
    result.size += static_cast<std::uint64_t>(got);
  }
}

}  // namespace vantrel::cli
