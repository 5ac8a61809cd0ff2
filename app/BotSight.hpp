// What the autoplay bot sees of a frame: the targets on the screen (damage areas of active
// enemies, barrels, pickups, crossroads arrows) and how soon an enemy projectile arrives.
#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "engine/base/Handle.hpp"
#include "engine/math/Math.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike {
class WSKGameController;
}

namespace Waystrike::App {

struct BotTarget {
  /// In the order the bot prefers them when several are in sight.
  enum class Kind { Enemy, Pickup, Barrel, Arrow };
  Kind kind = Kind::Enemy;
  Engine::Vector2 pixel{0, 0};  ///< where it shows, origin bottom-left
  float depth = 0;              ///< units in front of the camera
  int bonusMultiplier = 1;      ///< of the damage area, for enemies
  Engine::Handle owner;         ///< the enemy, barrel, pickup or arrow, to follow it across frames
};

struct BotView {
  std::vector<BotTarget> targets;  ///< only what the camera sees unblocked
  /// At a free-look waypoint of a one-player game, where on the screen's edge an active enemy
  /// out of sight lies, when one does: aiming there turns the view toward it.
  std::optional<Engine::Vector2> offScreenEnemy;
  /// Every arrow of the crossroads the route stands at, seen or not, from the view's left to its
  /// right (by the bearing of its collider's centre).
  std::vector<Engine::Handle> arrows;
  /// The waypoint the route stands at (or is leaving).
  Engine::Handle waypoint;
  /// Seconds until the nearest enemy projectile that flies at player 1 reaches it.
  float projectileArrival = std::numeric_limits<float>::infinity();
};

/// Looks through the main camera: a target counts when the ray through its pixel strikes it
/// first, as a shot would.
BotView LookAround(Engine::World& world, const WSKGameController& controller);

}  // namespace Waystrike::App
