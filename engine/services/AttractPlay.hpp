// The arcade's attract mode as the world sees it: a menu left alone hands the game to a player
// of the front end's (the autoplay bot) on a demo level, and any input brings the menu back.
// The menu starts it; the front end that has such a player plays and ends it.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/World.hpp"

namespace Waystrike::Engine {

class AttractPlay : public WorldExtension {
 public:
  explicit AttractPlay(World& world) : world_(world) {}

  /// Set by a front end that can play a demo level on its own; without one a menu never starts
  /// attract mode.
  void SetPlayerPresent(bool present) { playerPresent_ = present; }
  bool PlayerPresent() const { return playerPresent_; }

  /// Loads `demoScene` for the front end's player to play, to come back to `menuScene`; refused
  /// (false) without a player or while a demo plays.
  bool Start(std::string_view demoScene, std::string_view menuScene);
  /// Loads the menu the demo came from.
  void End();
  /// From the start until the end, through the demo level's load.
  bool Playing() const { return playing_; }
  /// Input that ends a demo or puts it off: a device used before this frame
  /// (`Input::DeviceUsed`), or any pointing device's trigger pulled, claimed or not.
  static bool InputSeen(World& world);
  /// How many demos have started (the front end gives each its own seed).
  int Demos() const { return demos_; }

 private:
  World& world_;
  bool playerPresent_ = false;
  bool playing_ = false;
  int demos_ = 0;
  std::string menuScene_;
};

}  // namespace Waystrike::Engine
