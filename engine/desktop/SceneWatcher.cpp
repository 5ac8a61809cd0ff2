// Folders rather than files are watched: editors often save by writing a new file and renaming
// it over the old one, which a watch on the old file would miss.
#include "engine/desktop/SceneWatcher.hpp"

#include <sys/stat.h>
#include <unistd.h>

// The kernel's notifications on Linux; the web build (no kernel of its own) polls.
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#define WAYSTRIKE_INOTIFY 1
#include <sys/inotify.h>
#endif

#include <array>
#include <cerrno>

namespace Waystrike::Engine {
namespace {

/// Often enough to feel live, seldom enough to cost nothing noticeable.
constexpr std::chrono::milliseconds kPollInterval{200};

#ifdef WAYSTRIKE_INOTIFY
// A finished write, a file renamed in or out, or removed; not each write of a file being saved.
constexpr std::uint32_t kFolderEvents = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_ATTRIB;
#endif

// The web build has no threads: its polling happens between frames.
#ifdef __EMSCRIPTEN__
constexpr bool kPollerThread = false;
#else
constexpr bool kPollerThread = true;
#endif

}  // namespace

SceneWatcher::SceneWatcher() : lastPoll_(std::chrono::steady_clock::now()) {
#ifdef WAYSTRIKE_INOTIFY
  inotify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
#endif
}

SceneWatcher::~SceneWatcher() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stop_.notify_all();
  if (poller_.joinable()) poller_.join();
  if (inotify_ >= 0) ::close(inotify_);
}

void SceneWatcher::Watch(const std::filesystem::path& file) {
  std::error_code code;
  const std::filesystem::path absolute = std::filesystem::absolute(file, code).lexically_normal();
  if (code) return;
  const std::lock_guard lock(mutex_);
  if (!watched_.insert(absolute).second || WatchFolder(absolute)) return;
  polled_.emplace(absolute, StampOf(absolute));
  if (kPollerThread && !poller_.joinable()) poller_ = std::thread([this] { PollLoop(); });
}

bool SceneWatcher::WatchFolder(const std::filesystem::path& file) {
#ifdef WAYSTRIKE_INOTIFY
  if (inotify_ < 0) return false;
  const std::filesystem::path folder = file.parent_path();
  auto known = folders_.find(folder);
  if (known == folders_.end()) {
    const int descriptor = ::inotify_add_watch(inotify_, folder.c_str(), kFolderEvents);
    if (descriptor < 0) return false;  // a folder that does not exist yet: polled instead
    known = folders_.emplace(folder, descriptor).first;
  }
  namesByFolder_[known->second].insert(file.filename().string());
  return true;
#else
  (void)file;
  return false;
#endif
}

bool SceneWatcher::Changed() {
  bool changed = ReadEvents();
  if (!kPollerThread && std::chrono::steady_clock::now() - lastPoll_ >= kPollInterval) {
    lastPoll_ = std::chrono::steady_clock::now();
    changed = PollStamps() || changed;
  }
  return polledChanged_.exchange(false) || changed;
}

bool SceneWatcher::ReadEvents() {
  bool changed = false;
#ifdef WAYSTRIKE_INOTIFY
  if (inotify_ < 0) return false;
  alignas(inotify_event) std::array<char, 16384> buffer;
  while (true) {
    const ssize_t length = ::read(inotify_, buffer.data(), buffer.size());
    if (length <= 0) break;  // EAGAIN: nothing more pending
    const std::lock_guard lock(mutex_);
    for (ssize_t at = 0; at < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      // Events were dropped: any watched file may have changed.
      if ((event->mask & IN_Q_OVERFLOW) != 0) changed = true;
      const auto names = namesByFolder_.find(event->wd);
      if (event->len > 0 && names != namesByFolder_.end() && names->second.contains(event->name)) changed = true;
    }
  }
#endif
  return changed;
}

SceneWatcher::Stamp SceneWatcher::StampOf(const std::filesystem::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) return {};
  return {true, static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec,
          status.st_size};
}

bool SceneWatcher::PollStamps() {
  std::map<std::filesystem::path, Stamp> files;
  {
    const std::lock_guard lock(mutex_);
    files = polled_;
  }
  // Looked at outside the lock, so that a slow file system never holds up Watch().
  bool changed = false;
  for (auto& [file, stamp] : files) {
    const Stamp now = StampOf(file);
    if (now == stamp) continue;
    stamp = now;
    changed = true;
  }
  const std::lock_guard lock(mutex_);
  for (const auto& [file, stamp] : files) polled_[file] = stamp;
  return changed;
}

void SceneWatcher::PollLoop() {
  std::unique_lock lock(mutex_);
  while (!stop_.wait_for(lock, kPollInterval, [this] { return stopping_; })) {
    lock.unlock();
    if (PollStamps()) polledChanged_ = true;
    lock.lock();
  }
}

}  // namespace Waystrike::Engine
