#include "engine/desktop/LiveReload.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/desktop/InterfaceRenderer.hpp"
#include "engine/files/FileBytes.hpp"
#include "engine/io/SceneFile.hpp"
#include "engine/io/SourcePlace.hpp"
#include "engine/base/Log.hpp"

namespace Waystrike::Engine {
namespace {

constexpr std::size_t kShownErrors = 6;
constexpr int kTextSize = 16;
constexpr Color kBanner{0.45f, 0.05f, 0.05f, 0.9f};
constexpr Color kInk{1, 0.95f, 0.9f, 1};

/// True for a path inside `root` as written (the file need not exist): the settings file and
/// other files of the program's own are no part of the level.
bool LiesIn(const std::filesystem::path& root, const std::filesystem::path& file) {
  std::error_code code;
  const std::filesystem::path relative =
      std::filesystem::absolute(file, code).lexically_normal().lexically_relative(std::filesystem::absolute(root, code).lexically_normal());
  return !code && !relative.empty() && *relative.begin() != "..";
}

}  // namespace

LiveReload::LiveReload(ContentFolder content) : content_(content) {
  // Every file read from now on is one the running level uses: its own, and those it loads later.
  SetFileReadObserver([this](const std::filesystem::path& file) {
    if (LiesIn(content_.Root(), file)) watcher_.Watch(file);
  });
}

LiveReload::~LiveReload() { SetFileReadObserver({}); }

bool LiveReload::Poll(World& world) {
  if (!primed_) {
    // The running scene was read before the watch began: a check reads its files again.
    primed_ = true;
    SceneFile::LoadScene(content_, world.ActiveSceneName());
    return false;
  }
  if (!watcher_.Changed()) return false;
  const std::string scene = world.ActiveSceneName();
  const SceneFile checked = SceneFile::LoadScene(content_, scene);
  errors_.clear();
  SourcePlaces places;
  for (const LoadError& error : checked.Errors()) {
    errors_.push_back(error.ToString(places));
    Log::Error("live reload: {}", errors_.back());
  }
  if (!errors_.empty()) {
    Log::Error("live reload: scene \"{}\" keeps running as it was; mend the file(s) to reload", scene);
    return false;
  }
  Log::Information("live reload: scene \"{}\" loaded again", scene);
  return world.LoadSceneNow(scene);
}

void LiveReload::Draw(InterfaceRenderer& renderer, Vector2 pixels) const {
  if (errors_.empty()) return;
  std::string text = "Reload failed; the level keeps running as it was:";
  for (std::size_t i = 0; i < std::min(errors_.size(), kShownErrors); ++i) text += "\n" + errors_[i];
  if (errors_.size() > kShownErrors) text += fmt::format("\n... and {} more", errors_.size() - kShownErrors);
  // Long errors wrap: count the lines they take at about half the text size a letter.
  const float perLine = std::max(1.0f, (pixels.x - 20) / (0.55f * kTextSize));
  float lines = 0;
  // In a window 900 wide about 100 letters fit a line, so a 250-letter error counts as 3 lines and
  // an empty one still as 1. At the last line find gives npos, min turns it into the text's end,
  // and end + 1 stops the loop.
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    lines += std::ceil(std::max(1.0f, static_cast<float>(end - start)) / perLine);
    start = end + 1;
  }
  const float height = lines * (kTextSize + 6) + 16;
  const RectArea banner{{0, pixels.y - height}, pixels};
  renderer.FillRect(banner, kBanner);
  renderer.DrawLabel(text, kTextSize, kInk, TextAlignment::UpperLeft,
                     {{banner.min.x + 10, banner.min.y + 8}, {banner.max.x - 10, banner.max.y - 8}});
}

}  // namespace Waystrike::Engine
