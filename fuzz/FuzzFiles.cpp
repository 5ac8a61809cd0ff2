// Scratch files of the harnesses.
#include "fuzz/FuzzFiles.hpp"

#include <unistd.h>

#include <fstream>
#include <string>

#include "engine/files/ContentFolder.hpp"
#include "engine/base/Log.hpp"

namespace Waystrike::Fuzz {

namespace fs = std::filesystem;

namespace {

// The leading newline is part of the mark, so a "//// " at the very start of the input is ordinary
// text of the first file.
constexpr std::string_view kFileMark = "\n//// ";
constexpr std::size_t kMaxFiles = 16;

}  // namespace

// The path is made once per process and carries the process id, so harnesses running side by side
// keep separate folders. The emptying below runs on every call, which wipes what the previous
// input wrote.
const fs::path& FreshFolder() {
  static const fs::path folder = [] {
    Engine::Log::SetStandardErrorEnabled(false);  // the loader's errors are the harness's normal output
    return fs::temp_directory_path() / ("waystrike-fuzz-" + std::to_string(::getpid()));
  }();
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  // Unlike the removal, this overload throws on failure.
  fs::create_directories(folder);
  return folder;
}

void WriteFile(const fs::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void WriteLevelFiles(std::string_view input, const fs::path& folder, std::string_view first) {
  std::string_view path = first;
  for (std::size_t files = 0; files < kMaxFiles; ++files) {
    const std::size_t mark = input.find(kFileMark);
    const std::string_view text = input.substr(0, mark);
    if (Engine::ContentFolder::IsSafeRelativePath(path) && path.size() < 200) {
      // A folder may already stand as a file ("a" then "a/b"): that file is then left out.
      std::error_code taken;
      fs::create_directories((folder / path).parent_path(), taken);
      WriteFile(folder / path, text);
    }
    if (mark == std::string_view::npos) return;
    input.remove_prefix(mark + kFileMark.size());
    const std::size_t lineEnd = input.find('\n');
    path = input.substr(0, lineEnd);
    // A mark line without a line end leaves nothing to read, so that path gets an empty file if a
    // round remains.
    input.remove_prefix(lineEnd == std::string_view::npos ? input.size() : lineEnd + 1);
  }
}

}  // namespace Waystrike::Fuzz
