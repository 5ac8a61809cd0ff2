// The product listing (content/products/NAME.json) as a level's store and advert components
// name it: read, checked and built into a scene that runs a few frames.
#include <sstream>

#include "app/RunCommand.hpp"
#include "fuzz/FuzzFiles.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path& folder = Waystrike::Fuzz::FreshFolder();
  std::filesystem::create_directories(folder / "products");
  Waystrike::Fuzz::WriteFile(folder / "products" / "listing.json", Waystrike::Fuzz::AsText(data, size));
  Waystrike::Fuzz::WriteFile(folder / "S.scene.json", R"({ "objects": [
    { "id": "store", "components": [ { "type": "ShareApp", "product": "listing" } ] },
    { "id": "adverts", "components": [ { "type": "GoogleAllAds", "product": "listing" } ] } ] })");
  Waystrike::App::RunOptions options;
  options.scene = "S";
  options.content = folder.string();
  options.frames = 3;
  std::ostringstream out, err;
  Waystrike::App::RunLevel(options, out, err);
  return 0;
}
