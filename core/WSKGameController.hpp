// The level's controller and owner of play: start-up, the per-frame input loop for both
// players, aiming, travel along the route, activation and removal of enemies, and the end of
// the game.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/GameControl.hpp"
#include "engine/scene/Component.hpp"
#include "types/Rank.hpp"

namespace Waystrike::Engine {
class AnimationClip;
class AudioSource;
class ClipPlayer;
class Sprite;
}  // namespace Waystrike::Engine

namespace Waystrike {

class WSKEnemy;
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
  void EnemyKilled() override { --enemiesLeft; }

  // --- the route ---
  /// Arrival at currentWaypoint: activates what it lists and moves on, offers arrows or ends.
  void WaypointReached();
  /// Starts the travel toward `targetWaypoint`, unless a travel is under way already.
  void StartMoveToWaypoint(WSKWaypoint* targetWaypoint);
  /// Travels from currentWaypoint to `targetWaypoint` and arrives there.
  Engine::Routine MoveToWaypoint(WSKWaypoint* targetWaypoint);
  Engine::Routine SpawnEnemy(WSKEnemy* spawnedEnemy, float activateDelay);
  Engine::Routine DespawnEnemy(Engine::Object* deactivatedObject, float deactivateDelay);
  /// True from the start of a travel until it arrives or ends.
  bool IsTravelling() const;

  // --- aiming ---
  /// Moves the player's aim point from the pointer or the axes, places the crosshair, derives
  /// the free-look offset and fades the recoil.
  void Aiming(WSKPlayer* player);

  // --- pause and the end of the game ---
  void Pause(bool showMenu);
  void Unpause();
  /// Starts the game-over routine; the "GameOver" message carries the delay.
  void GameOver(float delay);
  void Victory(float delay);
  Engine::Routine GameOverRoutine(float delay);
  Engine::Routine VictoryRoutine(float delay);
  void Restart();
  void MainMenu();

  // Cover, shooting, picking up, hurt feedback and the final score arrive with their own
  // changes; until then these do nothing.
  Engine::Routine StartHiding() { co_return; }
  Engine::Routine StopHiding() { co_return; }
  void Shoot(WSKPlayer* player) { (void)player; }
  void PickUpItem(WSKPlayer* player) { (void)player; }
  void HitPlayer() {}
  void HurtEffect(Engine::Sprite* hurtEffect) override { (void)hurtEffect; }
  void FinalScore(Engine::Object* scoreCanvas) { (void)scoreCanvas; }

 private:
  void PlaceCrosshairs();
  void BindCanvas();
  void LookAtEnemies(const WSKWaypoint& waypoint, WSKPlayer& player);
  void FreeLook(const WSKWaypoint& waypoint, WSKPlayer& player);
  void AdvanceFireRate(WSKPlayer& player);
  void HandleShooting(WSKPlayer& player1);
  void TriggerInput(WSKPlayer& player, const std::string& shoot, const std::string& reload);
  void CoverInput(const WSKWaypoint& waypoint, const WSKPlayer& player1);
  void ItemAndWeaponInput(WSKPlayer& player1);
  void MoveOn(const WSKWaypoint& waypoint);
  void EngageEnemies(const WSKWaypoint& waypoint);
  void OfferArrows(const WSKWaypoint& waypoint);
  Engine::Object* HideButton() const;
  void SetHideButton(bool on);
  void TravelStep(WSKWaypoint& leaving, const WSKWaypoint& target, float deltaTime);
  void StopPlayerAnimation();
  void PlayPlayerAnimation(const Engine::AnimationClip* clip);

  Engine::RoutineId travel_;
  bool travelling_ = false;
};

}  // namespace Waystrike
