// Input scripts of headless runs: a frame time and per-frame events (buttons, axes, the
// pointer, touches, the primary mouse button, clicks on interface buttons by path).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/World.hpp"

namespace Waystrike::App {

class InputScript {
 public:
  enum class Kind { Down, Up, Pointer, Axis, Touches, Mouse, Click };
  /// One scripted change of input, part of its frame's input.
  struct Event {
    std::uint64_t frame = 0;
    Kind kind = Kind::Down;
    std::string name;  // button, axis or interface path
    float value = 0;   // axis value, touch count, mouse held (1) or released (0)
    Engine::Vector2 pointer{0, 0};
  };

  /// Reads and checks a script; every problem is listed in `errors` as "FILE at POINTER: ..."
  /// (at most 500, as for level files), and any problem refuses the whole script.
  static std::optional<InputScript> Load(const std::filesystem::path& file, std::vector<std::string>& errors);

  /// The script's frame time ("dt"), when it gives one.
  std::optional<float> FrameTime() const { return frameTime_; }
  /// Feeds the events of `frame` to the world, before that frame is stepped.
  void Apply(Engine::World& world, std::uint64_t frame) const;

 private:
  std::optional<float> frameTime_;
  std::vector<Event> events_;  // by frame, in file order within a frame
};

}  // namespace Waystrike::App
