// The kit in a browser: the page (web/page) preloads the content folder, restores the stored
// settings from local storage and calls main with the scene's name and whether the device has a
// touch screen. The front end's main loop then runs one frame per browser frame (held after the
// first until the start tap); main returns at once and the world lives on with the page.
#include <emscripten.h>
#include <emscripten/html5.h>
#include <fmt/format.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "engine/desktop/Desktop.hpp"
#include "engine/files/ContentFolder.hpp"
#include "engine/io/SceneFile.hpp"
#include "engine/scene/World.hpp"
#include "engine/services/DesktopShareBackend.hpp"
#include "engine/services/JavaBridge.hpp"
#include "engine/services/Platform.hpp"
#include "engine/settings/Settings.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Rect.hpp"
#include "engine/ui/Text.hpp"

namespace {

using namespace Waystrike::Engine;

/// Where the page puts the content folder and the settings file (see web/page/pre.js).
constexpr const char* kContentFolder = "/content";
constexpr const char* kSettingsFile = "/settings/settings.json";

World& TheWorld() {
  static World world;
  return world;
}

// The page shares through the browser: the share sheet where there is one, else the clipboard
// with a word that the link was copied.
EM_JS(void, ShareOnPage, (const char* text), { Module.share(UTF8ToString(text)); });

}  // namespace

/// The interface as a player sees it now, as JSON: the buttons that can be pressed (path, label,
/// screen rect in canvas pixels from the bottom left) and the size in pixels of every text shown.
/// The page check measures and taps them by this.
extern "C" EMSCRIPTEN_KEEPALIVE const char* waystrike_interface() {
  static std::string json;
  World& world = TheWorld();
  std::string buttons, texts;
  for (const Button* button : world.FindAll<Button>()) {
    const Rect* rect = button->GetObject().GetComponent<Rect>();
    if (!button->Clickable() || !button->GetObject().ActiveInHierarchy() || rect == nullptr) continue;
    const RectArea area = rect->ScreenRect();
    const Object* label = button->GetObject().FindChild("Text");
    const Text* words = label ? label->GetComponent<Text>() : nullptr;
    buttons += fmt::format("{}{{\"path\":\"{}\",\"label\":\"{}\",\"x\":{},\"y\":{},\"width\":{},\"height\":{}}}",
                           buttons.empty() ? "" : ",", button->GetObject().Path(), words ? words->text : "",
                           area.min.x, area.min.y, area.Size().x, area.Size().y);
  }
  for (const Text* text : world.FindAll<Text>()) {
    const Canvas* canvas = Canvas::Of(text->GetObject());
    if (!text->IsActiveAndEnabled() || canvas == nullptr || text->text.empty()) continue;
    texts += fmt::format("{}{}", texts.empty() ? "" : ",", text->fontSize * canvas->ScaleFor(world.ScreenSize()));
  }
  json = "{\"buttons\":[" + buttons + "],\"texts\":[" + texts + "]}";
  return json.c_str();
}

int main(int argc, char** argv) {
  World& world = TheWorld();
  const std::string scene = argc > 1 ? argv[1] : "StartMenu";
  const bool touch = argc > 2 && std::strcmp(argv[2], "touch") == 0;
  world.SetSettings(std::make_unique<Settings>(kSettingsFile));
  world.Extension<Platform>().SetMobile(touch);
  world.Extension<Platform>().SetWeb(true);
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
  const int started = RunDesktop(world, options);
  if (auto* share = dynamic_cast<DesktopShareBackend*>(&world.Extension<JavaBridge>().Backend())) {
    share->SetClipboard([](std::string_view text) { ShareOnPage(std::string(text).c_str()); });
  }
  return started;
}
