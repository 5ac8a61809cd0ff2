// The model reader as the front end runs it: a ".glb" (an input that starts as one), or a ".gltf"
// whose buffers and images are data: addresses or files beside it ("//// PATH" lines start them).
#include "engine/desktop/GltfReader.hpp"
#include "fuzz/FuzzFiles.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path& folder = Waystrike::Fuzz::FreshFolder();
  const std::string_view input = Waystrike::Fuzz::AsText(data, size);
  const bool binary = input.starts_with("glTF");
  const std::filesystem::path model = folder / (binary ? "model.glb" : "model.gltf");
  if (binary) Waystrike::Fuzz::WriteFile(model, input);
  else Waystrike::Fuzz::WriteLevelFiles(input, folder, "model.gltf");
  std::string error;
  Waystrike::Engine::ReadGltf(Waystrike::Engine::ContentFolder(folder), model, error);
  return 0;
}
