// Watches the files a level uses for the live reload: the files it was read from and those it
// read since (templates, assets, models, sounds, pictures), whether they exist yet or not. On
// Linux the kernel tells of changes (inotify on their folders); elsewhere, and for a file whose
// folder cannot be watched, a thread of its own looks at their sizes and times a few times a
// second (the web build, which has no threads, looks between frames). The size of the content
// folder costs nothing either way.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace Waystrike::Engine {

class SceneWatcher {
 public:
  SceneWatcher();
  ~SceneWatcher();
  SceneWatcher(const SceneWatcher&) = delete;
  SceneWatcher& operator=(const SceneWatcher&) = delete;

  /// Watches `file` from now on; safe to call from any thread.
  void Watch(const std::filesystem::path& file);
  /// True when a watched file was written, replaced, made or removed since the last call that
  /// said so.
  bool Changed();

 private:
  /// What is known of a file without reading it: nothing when it does not exist.
  struct Stamp {
    bool exists = false;
    std::int64_t written = 0;  // nanoseconds
    off_t size = 0;
    bool operator==(const Stamp&) const = default;
  };
  static Stamp StampOf(const std::filesystem::path& file);
  /// Watches the file's folder with inotify; false where that cannot be done.
  bool WatchFolder(const std::filesystem::path& file);
  /// Reads the kernel's pending events; true when one names a watched file.
  bool ReadEvents();
  /// Compares the polled files with their last stamps; true when one changed.
  bool PollStamps();
  void PollLoop();

  std::mutex mutex_;
  std::set<std::filesystem::path> watched_;
  int inotify_ = -1;
  std::map<int, std::set<std::string>> namesByFolder_;  // watch descriptor → file names in it
  std::map<std::filesystem::path, int> folders_;
  std::map<std::filesystem::path, Stamp> polled_;  // files no inotify watch covers
  std::atomic<bool> polledChanged_{false};
  std::chrono::steady_clock::time_point lastPoll_;
  std::thread poller_;
  std::condition_variable stop_;
  bool stopping_ = false;
};

}  // namespace Waystrike::Engine
