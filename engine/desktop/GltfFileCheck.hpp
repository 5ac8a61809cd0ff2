// What a model file must pass before the glTF library sees it: the library parses JSON nesting
// recursively (a deep file overflows the stack) and reads an image's buffer view without
// checking it lies in its buffer. Used by the glTF reader only.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Waystrike::Engine {

/// Nesting of a model's JSON; deeper is refused before parsing.
constexpr int kMaxModelJsonDepth = 64;

/// The bytes of a model file (".gltf" text, or ".glb" when `binary`), read within the media size
/// limit, whose JSON keeps the level files' limits (nesting, keys, no repeated key) and whose
/// images' buffer views lie inside their buffers. Nothing, with `error` saying why.
std::optional<std::string> ReadCheckedModelFile(const std::filesystem::path& file, bool binary, std::string& error);

/// The same checks for bytes already read (the fuzz harness feeds them directly).
bool CheckModelBytes(const std::string& bytes, bool binary, std::string& error);

}  // namespace Waystrike::Engine
