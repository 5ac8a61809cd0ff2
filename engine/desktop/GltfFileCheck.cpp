// Model files checked with the level files' JSON reader, which counts nesting without recursion.
#include "engine/desktop/GltfFileCheck.hpp"

#include <fmt/format.h>

#include <cstdint>
#include <cstring>

#include "engine/files/FileBytes.hpp"
#include "engine/files/JsonText.hpp"

namespace Waystrike::Engine {
namespace {

constexpr std::size_t kGlbHeaderBytes = 12, kChunkHeaderBytes = 8;

std::uint32_t LittleEndian32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

/// A ".glb" file's JSON chunk; nothing when the file is not laid out as one (the library says why).
std::optional<std::string_view> GlbJson(const std::string& bytes) {
  if (bytes.size() < kGlbHeaderBytes + kChunkHeaderBytes || bytes.compare(0, 4, "glTF") != 0) return std::nullopt;
  const std::size_t length = LittleEndian32(bytes, kGlbHeaderBytes);
  if (length > bytes.size() - kGlbHeaderBytes - kChunkHeaderBytes) return std::nullopt;
  return std::string_view(bytes).substr(kGlbHeaderBytes + kChunkHeaderBytes, length);
}

const Json& ListAt(const Json& document, const char* key) {
  static const Json empty = Json::array();
  const auto found = document.find(key);
  return found != document.end() && found->is_array() ? *found : empty;
}

std::size_t UnsignedAt(const Json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_number_unsigned() ? found->get<std::size_t>() : 0;
}

/// The first image whose buffer view does not lie in its buffer, as a message; "" when all do.
/// Views, buffers and numbers that are missing or malformed are left for the library to refuse.
std::string ImageViewOutsideItsBuffer(const Json& document) {
  const Json &images = ListAt(document, "images"), &views = ListAt(document, "bufferViews"),
             &buffers = ListAt(document, "buffers");
  for (std::size_t i = 0; i < images.size(); ++i) {
    if (!images[i].is_object() || !images[i].contains("bufferView")) continue;
    const std::size_t view = UnsignedAt(images[i], "bufferView");
    if (view >= views.size() || !views[view].is_object()) continue;
    const std::size_t buffer = UnsignedAt(views[view], "buffer");
    if (buffer >= buffers.size() || !buffers[buffer].is_object()) continue;
    const std::size_t size = UnsignedAt(buffers[buffer], "byteLength");
    const std::size_t offset = UnsignedAt(views[view], "byteOffset"), length = UnsignedAt(views[view], "byteLength");
    if (offset > size || length > size - offset)
      return fmt::format("image {}: buffer view {} runs past the end of buffer {}", i, view, buffer);
  }
  return {};
}

}  // namespace

bool CheckModelBytes(const std::string& bytes, bool binary, std::string& error) {
  std::string_view text = bytes;
  if (binary) {
    const std::optional<std::string_view> json = GlbJson(bytes);
    if (!json) return true;
    text = *json;
  }
  // A model's buffers and images may be data: URIs, so strings run as long as the file.
  const JsonLimits limits{kMaxModelJsonDepth, FileLimits::kMediaBytes, JsonLimits{}.maxKeysPerObject};
  JsonProblem problem;
  const std::optional<Json> document = ParseJson(text, limits, problem);
  if (!document) {
    error = problem.pointer.empty() ? problem.message : fmt::format("at {}: {}", problem.pointer, problem.message);
    return false;
  }
  if (!document->is_object()) return true;
  error = ImageViewOutsideItsBuffer(*document);
  return error.empty();
}

std::optional<std::string> ReadCheckedModelFile(const std::filesystem::path& file, bool binary, std::string& error) {
  std::string problem;
  std::optional<std::string> bytes = ReadFileBytes(file, FileLimits::kMediaBytes, problem);
  if (!bytes) {
    error = "it " + problem;
    return std::nullopt;
  }
  if (!CheckModelBytes(*bytes, binary, error)) return std::nullopt;
  return bytes;
}

}  // namespace Waystrike::Engine
