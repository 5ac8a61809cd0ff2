// Records a window session as an input script for `waystrike run --input`: after each step it
// writes down what changed in what the game read (buttons, axes, the primary mouse button, the
// pointer, touches, where the players' pointing devices aimed) and the clicks on interface buttons, with the frame's real time, so that a
// headless run replays the session frame for frame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Math.hpp"
#include "engine/scene/PointerDevices.hpp"

namespace Waystrike::Engine {

class World;

class InputRecorder {
 public:
  InputRecorder(std::filesystem::path file, std::uint64_t seed, bool mobile);

  /// A click on the interface button at `path`, part of the next step's input.
  void Click(std::string path);
  /// Notes the frame just stepped with real time `dt`.
  void AfterStep(const World& world, float dt);
  /// Writes the script; false (logged) when the file cannot be written.
  bool Write() const;

 private:
  void Add(const std::string& event);
  void RecordButtons(const World& world);
  void RecordAxes(const World& world);
  void RecordAims(const World& world);

  std::filesystem::path file_;
  std::uint64_t seed_;
  bool mobile_;
  std::uint64_t frame_ = 0;
  float firstFrameTime_ = 0;
  Vector2 screen_{0, 0};
  std::vector<std::string> pendingClicks_;
  std::vector<std::string> events_;  // each one JSON object
  std::map<std::string, bool, std::less<>> held_;
  std::map<std::string, std::pair<float, float>, std::less<>> axes_;  // raw, smoothed
  bool mouseHeld_ = false;
  Vector2 pointer_{0, 0};
  int touches_ = 0;
  std::array<std::optional<PointerAim>, PointerDevices::kPlayers> aims_;
};

}  // namespace Waystrike::Engine
