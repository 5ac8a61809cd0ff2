// The kit in a browser: the page (web/page) preloads the content folder, restores the stored
// settings from local storage and, after the first tap, calls main with the scene's name and
// whether the device has a touch screen. The front end's main loop then runs one frame per
// browser frame; main returns at once and the world lives on with the page.
#include <emscripten/html5.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "engine/desktop/Desktop.hpp"
#include "engine/files/ContentFolder.hpp"
#include "engine/io/SceneFile.hpp"
#include "engine/scene/World.hpp"
#include "engine/services/Platform.hpp"
#include "engine/settings/Settings.hpp"

namespace {

/// Where the page puts the content folder and the settings file (see web/page/pre.js).
constexpr const char* kContentFolder = "/content";
constexpr const char* kSettingsFile = "/settings/settings.json";

}  // namespace

int main(int argc, char** argv) {
  using namespace Waystrike::Engine;
  static World world;
  const std::string scene = argc > 1 ? argv[1] : "Level1";
  const bool touch = argc > 2 && std::strcmp(argv[2], "touch") == 0;
  world.SetSettings(std::make_unique<Settings>(kSettingsFile));
  world.Extension<Platform>().SetMobile(touch);
  world.SetSceneSource(MakeSceneSource(ContentFolder(kContentFolder)));
  // The scene loads at the page's size, as the window then has it: the canvas fills the page,
  // in CSS pixels times the device's pixel ratio.
  DesktopOptions options;
  double width = 0, height = 0;
  emscripten_get_element_css_size("#canvas", &width, &height);
  const double ratio = emscripten_get_device_pixel_ratio();
  options.width = static_cast<int>(width);
  options.height = static_cast<int>(height);
  world.SetScreenSize({static_cast<float>(std::floor(width * ratio)), static_cast<float>(std::floor(height * ratio))});
  if (!world.LoadSceneNow(scene)) return 1;
  options.mobile = touch;
  options.title = "Waystrike: " + scene;
  return RunDesktop(world, options);
}
