// Helpers for tests of the waystrike command: temporary files and running the real binary.
#pragma once

#include <filesystem>
#include <string>

namespace Waystrike::Testing {

/// A file under the temporary folder, removed when the helper goes.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& name, const std::string& text = {});
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  std::string Read() const;

 private:
  std::filesystem::path path_;
};

struct CommandResult {
  int exitCode;
  std::string output;  // standard output and standard error together
};

/// Runs `waystrike ARGUMENTS` (the built binary) through the shell, in the project folder.
CommandResult RunWaystrike(const std::string& arguments);

}  // namespace Waystrike::Testing
