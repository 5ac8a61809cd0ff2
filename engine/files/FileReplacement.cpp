// Temporary names carry the process id and a counter, and are made with O_EXCL: two processes
// (or two outputs of one) never write the same temporary file, and nobody deletes another's.
#include "engine/files/FileReplacement.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace Waystrike::Engine {
namespace {

constexpr int kNameAttempts = 100;

std::string ErrnoText() { return std::strerror(errno); }

/// True for a path that exists and is not a regular file (links followed).
bool IsSpecial(const std::filesystem::path& target) {
  struct stat status {};
  return ::stat(target.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
}

}  // namespace

void SyncFolder(const std::filesystem::path& folder) {
  const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

FileReplacement::FileReplacement(std::filesystem::path target) : target_(std::move(target)) {
  // A link is kept: the file it leads to is the one replaced.
  std::error_code code;
  if (std::filesystem::is_symlink(target_, code)) {
    if (std::filesystem::path resolved = std::filesystem::canonical(target_, code); !code) target_ = std::move(resolved);
  }
  if (IsSpecial(target_)) {
    direct_ = true;
    descriptor_ = ::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (descriptor_ < 0) problem_ = fmt::format("\"{}\" cannot be opened: {}", target_.string(), ErrnoText());
    else path_ = target_;
    return;
  }
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < kNameAttempts && descriptor_ < 0; ++attempt) {
    std::filesystem::path temporary = target_;
    temporary += fmt::format(".tmp-{}-{}", ::getpid(), counter++);
    descriptor_ = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (descriptor_ >= 0) path_ = std::move(temporary);
    else if (errno != EEXIST) break;
  }
  if (descriptor_ < 0) {
    problem_ = fmt::format("a new file beside \"{}\" cannot be made: {}", target_.string(), ErrnoText());
  }
}

FileReplacement::~FileReplacement() {
  if (descriptor_ >= 0) ::close(descriptor_);
  if (!direct_ && !committed_ && !path_.empty()) ::unlink(path_.c_str());
}

bool FileReplacement::Write(std::string_view bytes) {
  if (descriptor_ < 0) return false;
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) {
      problem_ = fmt::format("writing \"{}\" failed: {}", path_.string(), ErrnoText());
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::string FileReplacement::Commit() {
  if (descriptor_ < 0 || !problem_.empty()) return problem_.empty() ? "nothing was opened" : problem_;
  // A device or a pipe cannot be forced to a disk: only a regular file is synced.
  const bool synced = direct_ || ::fsync(descriptor_) == 0;
  if (!synced) problem_ = fmt::format("flushing \"{}\" to the disk failed: {}", path_.string(), ErrnoText());
  if (::close(descriptor_) != 0 && problem_.empty())
    problem_ = fmt::format("closing \"{}\" failed: {}", path_.string(), ErrnoText());
  descriptor_ = -1;
  if (!problem_.empty() || direct_) return problem_;
  if (::rename(path_.c_str(), target_.c_str()) != 0) {
    problem_ = fmt::format("renaming \"{}\" to \"{}\" failed: {}", path_.string(), target_.string(), ErrnoText());
    return problem_;
  }
  committed_ = true;
  SyncFolder(target_.parent_path());  // so that the rename itself survives a crash
  return {};
}

std::string ReplaceFile(const std::filesystem::path& target, std::string_view bytes) {
  FileReplacement replacement(target);
  if (!replacement.Write(bytes)) return replacement.Problem();
  return replacement.Commit();
}

}  // namespace Waystrike::Engine
