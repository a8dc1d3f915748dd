// Windows: the C runtime's text mode is switched off, the arguments come
// from the UTF-16 command line, output goes straight to the handles with
// WriteFile, and a console shows bold once virtual terminal processing is on.
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdlib>
#include <streambuf>

#include "platform.h"
#include "wide_text.h"

#ifndef ENABLE_VIRTUAL_TERMINAL_PROCESSING
#define ENABLE_VIRTUAL_TERMINAL_PROCESSING 0x0004
#endif

namespace vantrel::platform {
namespace {

// What a POSIX shell reports for a program ended by SIGPIPE (128 + 13), as
// Git for Windows does too.
constexpr UINT kClosedPipeStatus = 141;

// A standard handle's output in blocks, written with WriteFile: bytes as
// they are, and a reader that has gone ends the program quietly.
class HandleBuffer : public std::streambuf {
 public:
  explicit HandleBuffer(DWORD which) : handle_(GetStdHandle(which)) {
    setp(buffer_, buffer_ + sizeof buffer_);
  }
  ~HandleBuffer() override { WriteOut(); }
  HandleBuffer(const HandleBuffer&) = delete;
  HandleBuffer& operator=(const HandleBuffer&) = delete;

 protected:
  int_type overflow(int_type c) override {
    if (!WriteOut()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }

  std::streamsize xsputn(const char* s, std::streamsize n) override {
    if (n <= epptr() - pptr()) {
      traits_type::copy(pptr(), s, static_cast<std::size_t>(n));
      pbump(static_cast<int>(n));
      return n;
    }
    if (!WriteOut() || !Write(s, static_cast<std::size_t>(n))) return 0;
    return n;
  }

  int sync() override { return WriteOut() ? 0 : -1; }

 private:
  bool WriteOut() {
    const std::size_t n = static_cast<std::size_t>(pptr() - pbase());
    setp(buffer_, buffer_ + sizeof buffer_);
    return Write(buffer_, n);
  }

  bool Write(const char* s, std::size_t n) {
    while (n > 0) {
      const DWORD part = n > (1u << 30) ? (1u << 30) : static_cast<DWORD>(n);
      DWORD written = 0;
      if (!WriteFile(handle_, s, part, &written, nullptr)) {
        const DWORD error = GetLastError();
        if (error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE ||
            error == ERROR_PIPE_NOT_CONNECTED) {
          ExitProcess(kClosedPipeStatus);
        }
        return false;
      }
      s += written;
      n -= written;
    }
    return true;
  }

  HANDLE handle_;
  char buffer_[64 * 1024];
};

// UTF-8 on a console for the run, its own code page again afterwards.
class ConsoleCodePage {
 public:
  ConsoleCodePage() : saved_(GetConsoleOutputCP()) {
    DWORD mode = 0;
    if (GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) ||
        GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode)) {
      changed_ = SetConsoleOutputCP(CP_UTF8) != 0;
    }
  }
  ~ConsoleCodePage() {
    if (changed_) SetConsoleOutputCP(saved_);
  }
  ConsoleCodePage(const ConsoleCodePage&) = delete;
  ConsoleCodePage& operator=(const ConsoleCodePage&) = delete;

 private:
  UINT saved_;
  bool changed_ = false;
};

// Once for both streams.
void UseUtf8Console() { static ConsoleCodePage codePage; }

}  // namespace

void UseBinaryStreams() {
  _setmode(0, _O_BINARY);
  _setmode(1, _O_BINARY);
  _setmode(2, _O_BINARY);
}

std::vector<std::string> Arguments(int, char**) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 1; wide != nullptr && i < count; ++i) {
    const std::wstring_view arg(wide[i]);
    args.push_back(Utf8FromUtf16(
        std::u16string_view(reinterpret_cast<const char16_t*>(arg.data()), arg.size())));
  }
  LocalFree(wide);
  return args;
}

std::ostream& Output() {
  UseUtf8Console();
  static HandleBuffer buffer(STD_OUTPUT_HANDLE);
  static std::ostream stream(&buffer);
  return stream;
}

std::ostream& ErrorOutput() {
  UseUtf8Console();
  static HandleBuffer buffer(STD_ERROR_HANDLE);
  // Written at once, as std::cerr is.
  static std::ostream stream(&buffer);
  stream.setf(std::ios::unitbuf);
  return stream;
}

// _isatty() is true for any character device, NUL included, and returns
// 64 rather than 1; only a console's mode tells whether it shows bold.
bool IsStyledTerminal(int fd) {
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  DWORD mode = 0;
  if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) return false;
  if ((mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0) return true;
  return SetConsoleMode(handle, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

const char* TerminalType() {
  const char* term = std::getenv("TERM");
  return term != nullptr ? term : "vt100";
}

}  // namespace vantrel::platform
