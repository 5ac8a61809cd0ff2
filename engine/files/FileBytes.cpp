// The size is checked on the open file and again while reading, so a file that grows after the
// check still costs no more than its limit.
#include "engine/files/FileBytes.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace Waystrike::Engine {

namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

FileReadObserver& Observer() {
  static FileReadObserver observer;
  return observer;
}

std::string TooLarge(std::uintmax_t size, std::uintmax_t maxBytes) {
  return fmt::format("is {} bytes, larger than the limit of {} bytes", size, maxBytes);
}

}  // namespace

void SetFileReadObserver(FileReadObserver observer) { Observer() = std::move(observer); }

std::optional<std::string> ReadFileBytes(const std::filesystem::path& file, std::uintmax_t maxBytes,
                                         std::string& error) {
  if (Observer()) Observer()(file);
  // Non-blocking, so that a FIFO in a file's place is refused instead of waited on.
  const Descriptor in(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat status {};
  if (in.Get() < 0 || ::fstat(in.Get(), &status) != 0) {
    error = fmt::format("cannot be read: {}", std::strerror(errno));
    return std::nullopt;
  }
  if (!S_ISREG(status.st_mode)) {
    error = "cannot be read: it is not a regular file";
    return std::nullopt;
  }
  if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
    error = TooLarge(static_cast<std::uintmax_t>(status.st_size), maxBytes);
    return std::nullopt;
  }
  std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
  std::size_t filled = 0;
  while (true) {
    if (filled == bytes.size()) {
      if (bytes.size() > maxBytes) {
        error = TooLarge(bytes.size(), maxBytes);
        return std::nullopt;
      }
      bytes.resize(bytes.size() + 4096);  // the file grew since fstat
    }
    const ssize_t got = ::read(in.Get(), bytes.data() + filled, bytes.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = fmt::format("cannot be read: {}", std::strerror(errno));
      return std::nullopt;
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  if (filled > maxBytes) {
    error = TooLarge(filled, maxBytes);
    return std::nullopt;
  }
  bytes.resize(filled);
  return bytes;
}

}  // namespace Waystrike::Engine
