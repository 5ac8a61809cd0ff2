// Input scripts of headless runs: a frame time and per-frame events (buttons, axes, the
// pointer, touches, the primary mouse button, clicks on interface buttons by path, a frame's
// own time), and what a recording was made with (seed, screen size, frames, phone emulation).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/World.hpp"

namespace Waystrike::App {

class InputScript {
 public:
  /// Reads and checks a script; every problem is listed in `errors` as "FILE at POINTER: ...".
  static std::optional<InputScript> Load(const std::filesystem::path& file, std::vector<std::string>& errors);

  /// The script's frame time ("dt"), when it gives one.
  std::optional<float> FrameTime() const { return frameTime_; }
  /// The time of `frame`: its own "dt" event, or `otherwise`.
  float FrameTimeOf(std::uint64_t frame, float otherwise) const;
  std::optional<std::uint64_t> Seed() const { return seed_; }
  std::optional<std::string> Screen() const { return screen_; }
  std::optional<std::uint64_t> Frames() const { return frames_; }
  bool Mobile() const { return mobile_; }
  /// Feeds the events of `frame` to the world, before that frame is stepped.
  void Apply(Engine::World& world, std::uint64_t frame) const;

 private:
  enum class Kind { Down, Up, Pointer, Axis, Touches, Mouse, Click };
  struct Event {
    std::uint64_t frame = 0;
    Kind kind = Kind::Down;
    std::string name;  // button, axis or interface path
    float value = 0;   // (raw) axis value, touch count, mouse held (1) or released (0)
    float smoothed = 0;  // an axis's smoothed value
    Engine::Vector2 pointer{0, 0};
  };

  std::optional<float> frameTime_;
  std::map<std::uint64_t, float> frameTimes_;
  std::optional<std::uint64_t> seed_;
  std::optional<std::string> screen_;
  std::optional<std::uint64_t> frames_;
  bool mobile_ = false;
  std::vector<Event> events_;  // by frame, in file order within a frame
};

}  // namespace Waystrike::App
