// The level's controller and owner of play: its fields are the level's settings and state, and
// its operations are what levels and other components call. It does start-up and runs the frame
// loop itself; each other job lives in a helper of its own file pair, owned here:
// RouteTravel (arrival, travel, enemies), PlayerAim (looking and aiming), PlayerInput (buttons),
// Cover, GameEnd (pause and the end of the game), Shooting, HurtFeedback and ScoreScreen.
#pragma once

#include <string>
#include <vector>

#include "core/Cover.hpp"
#include "core/GameEnd.hpp"
#include "core/HurtFeedback.hpp"
#include "core/PlayerAim.hpp"
#include "core/PlayerInput.hpp"
#include "core/RouteTravel.hpp"
#include "core/ScoreScreen.hpp"
#include "core/Shooting.hpp"
#include "engine/math/Math.hpp"
#include "engine/scene/Component.hpp"
#include "interface/GameControl.hpp"
#include "types/Rank.hpp"

namespace Waystrike::Engine {
class AudioSource;
class ClipPlayer;
class Sprite;
}  // namespace Waystrike::Engine

namespace Waystrike {

class WSKPlayer;
class WSKWaypoint;
class WSKWaypointArrow;

class WSKGameController : public Engine::Component, public GameControl {
  WAYSTRIKE_COMPONENT(WSKGameController, Engine::Component);

  Engine::Ref<WSKPlayer> playerObject;  ///< player 1; must be assigned
  Engine::Ref<Engine::ClipPlayer> playerAnimation;
  Engine::Ref<WSKPlayer> player2Object;
  bool playerMoving = false;  ///< true while the view travels between waypoints
  /// The first waypoint at start, then the one reached last.
  Engine::Ref<WSKWaypoint> currentWaypoint;
  Engine::Ref<WSKWaypointArrow> waypointArrow;  ///< template copied for each crossroads branch
  int enemiesLeft = 0;
  float startDelay = 1;  ///< seconds before the frame loop reads input
  int highScore = 0;
  bool isMobile = false;
  Engine::Ref<Engine::Object> gameCanvas;
  Engine::Ref<Engine::Object> pauseCanvas;
  Engine::Ref<Engine::Object> gameOverCanvas;
  Engine::Ref<Engine::Object> victoryCanvas;
  bool isGameOver = false;
  std::string mainMenuLevelName = "StartMenu";
  std::string pauseButton = "Cancel";
  bool isPaused = false;
  std::string soundSourceTag = "Sound";
  Engine::Ref<Engine::AudioSource> soundSource;
  std::string confirmButton = "Submit";
  int index = 0;
  float accuracyBonus = 10000;
  float healthBonus = 5000;
  float completionBonus = 10000;
  std::vector<Types::Rank> gameEndRanks;

  void OnCreated() override;
  void Start() override;
  void OnFrame() override;
  /// Puts the players at the first waypoint's view, so the editor shows where play starts.
  void OnValueChanged() override;

  // --- what the lower layers reach through GameControl ---
  WSKPlayer* Player(int number) const override;
  Engine::Object* GameCanvas() const override { return gameCanvas.Get(); }
  Engine::AudioSource* SoundSource() const override;
  bool IsGameOver() const override { return isGameOver; }
  Engine::Object& ControllerObject() const override { return GetObject(); }
  /// Held at the int range: "EnemyDead" may be sent by designer actions any number of times.
  void EnemyKilled() override { enemiesLeft = Engine::Math::AddClamped(enemiesLeft, -1); }
  void HurtEffect(const Engine::AssetRef<Engine::Sprite>& hurtEffect) override { hurt_.HurtEffect(hurtEffect); }

  // --- operations, each handed to the helper that does the job ---
  void WaypointReached() { route_.WaypointReached(); }
  /// The "MoveToWaypoint" message: travel toward `targetWaypoint` unless a travel is under way.
  void StartMoveToWaypoint(WSKWaypoint* targetWaypoint) { route_.StartMoveToWaypoint(targetWaypoint); }
  void Aiming(WSKPlayer* player) { aim_.Aiming(player); }
  void Pause(bool showMenu) { end_.Pause(showMenu); }
  void Unpause() { end_.Unpause(); }
  /// The "GameOver" message carries the delay.
  void GameOver(float delay) { end_.GameOver(delay); }
  void Victory(float delay) { end_.Victory(delay); }
  void Restart() { end_.Restart(); }
  void MainMenu() { end_.MainMenu(); }
  Engine::Routine StartHiding() { return cover_.StartHiding(); }
  Engine::Routine StopHiding() { return cover_.StopHiding(); }
  void Shoot(WSKPlayer* player) { shooting_.Shoot(player); }
  void PickUpItem(WSKPlayer* player) { shooting_.PickUpItem(player); }
  void HitPlayer() { hurt_.HitPlayer(); }
  void FinalScore(Engine::Object* scoreCanvas) { score_.FinalScore(scoreCanvas); }

  RouteTravel& Route() { return route_; }
  /// How the game ended so far: the ending whose routine started last, or None.
  GameEnd::Ending EndingStarted() const { return end_.Started(); }

 private:
  void PlaceCrosshairs();
  void BindCanvas();

  // Cover first: the route uses it.
  Cover cover_{*this};
  RouteTravel route_{*this, cover_};
  PlayerAim aim_{*this};
  PlayerInput input_{*this};
  GameEnd end_{*this};
  Shooting shooting_{*this};
  HurtFeedback hurt_{*this};
  ScoreScreen score_{*this};
};

}  // namespace Waystrike
