// Input scripts of headless runs: a frame time and per-frame events (buttons, axes, the
// pointer, pointing devices' aims, touches, the primary mouse button, clicks on interface buttons by path, a frame's
// own time), and what a recording was made with (seed, screen size, frames, phone emulation).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/World.hpp"

namespace Waystrike::App {

class InputScript {
 public:
  enum class Kind { Down, Up, Pointer, Axis, Touches, Mouse, Click, FrameTime, Aim };
  /// One scripted change of input, part of its frame's input.
  struct Event {
    std::uint64_t frame = 0;
    Kind kind = Kind::Down;
    std::string name;  // button, axis or interface path
    float value = 0;   // (raw) axis value, touch count, mouse held (1) or released (0), frame time, player
    Engine::Vector2 pointer{0, 0};  // the pointer, or a pointing device's aim
    float smoothed = 0;  // an axis's smoothed value
    bool aiming = false;  // a pointing device's aim: at `pointer` (else the player has none)
    bool outside = false;  // off the screen
  };
  /// The keys besides "events": the frame time and what a recording was made with.
  struct Header {
    std::optional<float> frameTime;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> screen;
    std::optional<std::uint64_t> frames;
    bool mobile = false;
  };

  /// Reads and checks a script; every problem is listed in `errors` as "FILE at POINTER: ..."
  /// (at most 500, as for level files), and any problem refuses the whole script.
  static std::optional<InputScript> Load(const std::filesystem::path& file, std::vector<std::string>& errors);

  /// The script's frame time ("dt"), when it gives one.
  std::optional<float> FrameTime() const { return header_.frameTime; }
  /// The time of `frame`: its own "dt" event, or `otherwise`.
  float FrameTimeOf(std::uint64_t frame, float otherwise) const;
  std::optional<std::uint64_t> Seed() const { return header_.seed; }
  std::optional<std::string> Screen() const { return header_.screen; }
  std::optional<std::uint64_t> Frames() const { return header_.frames; }
  bool Mobile() const { return header_.mobile; }
  /// Feeds the events of `frame` to the world, before that frame is stepped.
  void Apply(Engine::World& world, std::uint64_t frame) const;
  /// Why an event applied so far could not be carried out (a click on a path with no button),
  /// as "FILE: frame F: ..."; "" while every one could. The run stops on one, as on a wrong script.
  const std::string& Failure() const { return *failure_; }

 private:
  std::string file_;
  Header header_;
  std::vector<Event> events_;  // by frame, in file order within a frame
  std::map<std::uint64_t, float> frameTimes_;
  // Shared with the clicks posted to the world, which run while the frame is stepped.
  std::shared_ptr<std::string> failure_ = std::make_shared<std::string>();
};

}  // namespace Waystrike::App
