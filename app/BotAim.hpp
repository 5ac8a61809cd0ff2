// How well the autoplay bot aims, from its skill (0 to 1): how far a shot lands from the point
// aimed at, how long it takes to react to a new target or a projectile, and how fast its hand
// moves. Draws come from its own generator, seeded by the run's seed, so a run repeats exactly
// and the game's own random draws are left as they would be.
#pragma once

#include <cstdint>

#include "engine/math/Math.hpp"

namespace Waystrike::App {

class BotAim {
 public:
  /// `skill` is clamped to 0..1; 1 aims true and reacts at once.
  BotAim(double skill, std::uint64_t seed);

  /// A new target came into sight: a reaction time starts and a new error is drawn.
  void Acquire();
  /// Lets `frameTime` real seconds pass; true once the bot has reacted to the target.
  bool Reacted(float frameTime);
  /// Seconds the bot takes to notice something new, such as a projectile on its way.
  float ReactionTime() const { return reaction_; }
  /// Where the next shot lands, in pixels from the point aimed at.
  Engine::Vector2 Error() const { return error_; }
  /// A shot went off: the next one gets an error of its own.
  void Fired();
  /// Pixels per second the pointer or crosshair moves at.
  float HandSpeed() const;
  /// The aim is close enough to fire within this many pixels.
  static constexpr float kSteady = 4;

 private:
  /// A decimal in [0, 1) from a SplitMix64 generator: the same sequence on every platform.
  double Next();
  void DrawError();

  double skill_;
  std::uint64_t state_;
  float reaction_ = 0;
  float waited_ = 0;
  Engine::Vector2 error_{0, 0};
};

}  // namespace Waystrike::App
