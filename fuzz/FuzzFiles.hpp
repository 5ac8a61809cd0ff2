// Shared by the harnesses: a scratch folder of their own, and one input split into files
// ("//// PATH" lines start the next file; the first file is S.scene.json, or as named).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace Waystrike::Fuzz {

/// A folder for this process under the system's temporary folder, emptied on each call.
const std::filesystem::path& FreshFolder();

/// Writes the files of `input` into `folder`, the first as `first`; paths that are not plain
/// paths inside it are skipped.
void WriteLevelFiles(std::string_view input, const std::filesystem::path& folder,
                     std::string_view first = "S.scene.json");

/// Writes `bytes` to `file`.
void WriteFile(const std::filesystem::path& file, std::string_view bytes);

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace Waystrike::Fuzz
