// Writing a file so that a failure never costs the old one: the new text goes to a file of its
// own beside the target, is forced to the disk and only then renamed over the target, so that a
// reader sees the old file or the new one and a full disk leaves the old file whole. Every file
// the program writes (settings, the command's outputs, recordings, screenshots) goes through here.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Waystrike::Engine {

class FileReplacement {
 public:
  /// Makes the temporary file "<target>.tmp-<process>-<n>", a name no other process or earlier
  /// replacement uses. A target that exists and is not a regular file (/dev/stdout, a pipe, a
  /// device) cannot be replaced: it is written directly.
  explicit FileReplacement(std::filesystem::path target);
  /// Removes the temporary file unless it was renamed into place.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  /// Where the new text goes (the temporary file, or the target itself); empty when it could not
  /// be made, with Problem() saying why.
  const std::filesystem::path& Path() const { return path_; }
  const std::string& Problem() const { return problem_; }
  /// Appends `bytes`; false, with Problem() saying why, when any of them did not arrive.
  bool Write(std::string_view bytes);
  /// Forces the file to the disk and renames it over the target; "" or what went wrong (the old
  /// file is then left as it was).
  std::string Commit();

 private:
  std::filesystem::path target_, path_;
  std::string problem_;
  int descriptor_ = -1;
  bool direct_ = false, committed_ = false;
};

/// Forces a folder's entries (a rename in it) to the disk; a failure only weakens the guarantee.
void SyncFolder(const std::filesystem::path& folder);

/// Replaces `target` with `bytes` through a FileReplacement; "" or what went wrong.
std::string ReplaceFile(const std::filesystem::path& target, std::string_view bytes);

}  // namespace Waystrike::Engine
