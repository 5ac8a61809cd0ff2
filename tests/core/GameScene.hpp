// A small level built in code for the game's scenario tests: a controller, player 1, a route
// of waypoints, enemies, weapons and the in-game interface, staged until Begin publishes them.
#pragma once

#include <string>
#include <vector>

#include "core/WSKGameController.hpp"
#include "core/WSKWaypoint.hpp"
#include "engine/anim/AnimationClip.hpp"
#include "engine/scene/Action.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Sprite.hpp"
#include "items/WSKPickup.hpp"
#include "player/WSKPlayer.hpp"
#include "player/WSKWeapon.hpp"
#include "targets/WSKEnemy.hpp"

namespace Waystrike::Testing {

class GameScene {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  GameScene();

  /// A staged object; one without a parent is published by Begin.
  Engine::Object& Stage(const std::string& name, Engine::Object* parent = nullptr);
  WSKWaypoint& AddWaypoint(const std::string& name, Engine::Vector3 position, Engine::Vector3 euler = {0, 0, 0});
  WSKEnemy& AddEnemy(const std::string& name, Engine::Vector3 position);
  WSKPickup& AddPickup(const std::string& name, Engine::Vector3 position);
  WSKWeapon& AddWeapon(const std::string& name, int ammo);
  /// Player 2 with its own interface root, assigned to the controller.
  WSKPlayer& AddPlayer2();
  /// The in-game canvas: "PlayerInterface" with "Crosshair", "HealthGrid/Health/HealthIcon",
  /// "AmmoGrid/Ammo/AmmoIcon" and "ButtonReload", plus "ButtonHide".
  Engine::Object& AddInterface();
  /// An interface root for a player, made of the children the player looks up.
  Engine::Object& AddPlayerInterface(const std::string& name, Engine::Object& parent);

  /// Links `from` to the waypoints given, in order.
  static void Link(WSKWaypoint& from, std::vector<WSKWaypoint*> next);
  /// A designer-bound action: `call` on `target` with a whole-number argument.
  static Engine::Action Call(Engine::Object& target, const std::string& call, int argument);

  /// Publishes every staged root, in the order they were staged.
  void Begin();
  void Frames(int count);
  /// Frames until `done` holds, at most `limit`; the number stepped, or -1.
  template <class F>
  int FramesUntil(F done, int limit = 2000) {
    Begin();
    for (int frame = 1; frame <= limit; ++frame) {
      world.Step(frameTime);
      if (done()) return frame;
    }
    return -1;
  }

  Engine::World world;

 private:
  // Before the members below: their construction stages objects.
  std::vector<Engine::Object*> roots_;
  bool begun_ = false;

 public:
  float frameTime = kFrame;
  WSKGameController& controller;
  WSKPlayer& player;
  Engine::Object& route;
  Engine::AssetRef<Engine::AnimationClip> healthGain;
  Engine::AssetRef<Engine::AnimationClip> healthLose;
  Engine::AssetRef<Engine::AnimationClip> ammoReload;
};

/// A clip that plays for `length` seconds and moves nothing.
Engine::AssetRef<Engine::AnimationClip> MakeClip(const std::string& name, float length = 1);
Engine::AssetRef<Engine::Sprite> MakeSprite(const std::string& name, int width, int height);

}  // namespace Waystrike::Testing
