#include "platform/io/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace tw {

bool FileExists(const std::string& path) {
  // With an error code passed in, a failed lookup returns false instead of throwing.
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

std::optional<std::string> ReadAllText(const std::string& path) {
  if (!FileExists(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return text;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error) {
  if (path.empty()) {
    error = "no file name given";
    return false;
  }
  if (auto nul = path.find('\0'); nul != std::string::npos) {
    error = "the file name holds a NUL byte at byte " + std::to_string(nul);
    return false;
  }
  auto fail = [&](const char* doing, int code) {
    error = std::string("cannot ") + doing + " '" + path + "': " + std::strerror(code);
    return false;
  };
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("open", errno);
  struct stat status {};
  const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  int code = 0;
  const char* doing = "write";
  for (std::size_t done = 0; done < bytes.size() && code == 0;) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0)
      done += std::size_t(n);
    else if (n == 0)
      code = ENOSPC;  // a write that takes nothing and names no error: the device is full
    else if (errno != EINTR)
      code = errno;
  }
  // A file system may report a failed write only when the file is closed.
  if (::close(fd) != 0 && code == 0 && errno != EINTR) {
    code = errno;
    doing = "close";
  }
  if (code == 0) return true;
  // An unfinished picture is worse than none: a reader would take it for the real one.
  if (regular) ::unlink(path.c_str());
  return fail(doing, code);
}

std::string PathCombine(std::string_view a, std::string_view b) {
  if (b.empty()) return std::string(a);
  // An absolute second path replaces the first: "data" and "/tmp/x" give "/tmp/x".
  if (a.empty() || b.front() == '/') return std::string(b);
  std::string out(a);
  if (out.back() != '/') out += '/';
  out += b;
  return out;
}

}  // namespace tw
