// Reading a whole file within a size limit: the one place every file the program reads goes
// through (level files, input scripts, settings, sounds, images), so that a hostile or runaway
// file costs at most its limit in time and memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Waystrike::Engine {

struct FileLimits {
  /// JSON documents: level files, input scripts, settings.
  static constexpr std::uintmax_t kDocumentBytes = 16u << 20;
  /// Sounds and images.
  static constexpr std::uintmax_t kMediaBytes = 64u << 20;
};

/// Told of every file ReadFileBytes is asked for, read or not, on the thread that asks (the live
/// reload watches the files a level uses); it must be safe to call from any thread.
using FileReadObserver = std::function<void(const std::filesystem::path& file)>;
/// Sets the one observer, or removes it with an empty function. Set it before reads start.
void SetFileReadObserver(FileReadObserver observer);

/// The bytes of a regular file of at most `maxBytes`; nothing, with `error` saying why (the
/// caller names the file), for anything else.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& file, std::uintmax_t maxBytes,
                                         std::string& error);

}  // namespace Waystrike::Engine
