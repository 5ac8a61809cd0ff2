// The controller's fields and operations, start-up and the frame loop; the other jobs are in
// the helpers it owns.
#include "core/WSKGameController.hpp"

#include <string_view>

#include "core/TouchPlayers.hpp"
#include "core/WSKWaypoint.hpp"
#include "core/WSKWaypointArrow.hpp"
#include "engine/anim/ClipPlayer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/scene/World.hpp"
#include "engine/services/Platform.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Ui.hpp"
#include "interface/Messages.hpp"
#include "player/WSKPlayer.hpp"
#include "targets/WSKHittable.hpp"

namespace Waystrike {

using namespace Engine;

// Operations registered under a Messages or Routines constant answer to that name instead of the
// method's own, so renaming the method leaves its senders working.
void WSKGameController::Describe(TypeBuilder<WSKGameController>& type) {
  type.WAYSTRIKE_FIELD(playerObject)
      .WAYSTRIKE_FIELD(playerAnimation)
      .WAYSTRIKE_FIELD(player2Object)
      .WAYSTRIKE_FIELD(playerMoving)
      .WAYSTRIKE_FIELD(currentWaypoint)
      .WAYSTRIKE_FIELD(waypointArrow)
      .WAYSTRIKE_FIELD(enemiesLeft)
      .WAYSTRIKE_FIELD(startDelay)
      .WAYSTRIKE_FIELD(highScore)
      .WAYSTRIKE_FIELD(isMobile)
      .WAYSTRIKE_FIELD(gameCanvas)
      .WAYSTRIKE_FIELD(pauseCanvas)
      .WAYSTRIKE_FIELD(gameOverCanvas)
      .WAYSTRIKE_FIELD(victoryCanvas)
      .WAYSTRIKE_FIELD(isGameOver)
      .WAYSTRIKE_FIELD(mainMenuLevelName)
      .WAYSTRIKE_FIELD(pauseButton)
      .WAYSTRIKE_FIELD(isPaused)
      .WAYSTRIKE_FIELD(soundSourceTag)
      .WAYSTRIKE_FIELD(soundSource)
      .WAYSTRIKE_FIELD(confirmButton)
      .WAYSTRIKE_FIELD(index)
      .WAYSTRIKE_FIELD(accuracyBonus)
      .WAYSTRIKE_FIELD(healthBonus)
      .WAYSTRIKE_FIELD(completionBonus)
      .WAYSTRIKE_FIELD(gameEndRanks)
      .WAYSTRIKE_OPERATION(WaypointReached)
      .Operation(Messages::MoveToWaypoint, &WSKGameController::StartMoveToWaypoint)
      .WAYSTRIKE_OPERATION(Aiming)
      .WAYSTRIKE_OPERATION(Pause)
      .WAYSTRIKE_OPERATION(Unpause)
      .Operation(Messages::GameOver, &WSKGameController::GameOver)
      .WAYSTRIKE_OPERATION(Victory)
      .WAYSTRIKE_OPERATION(Restart)
      .WAYSTRIKE_OPERATION(MainMenu)
      .WAYSTRIKE_OPERATION(Shoot)
      .WAYSTRIKE_OPERATION(PickUpItem)
      .WAYSTRIKE_OPERATION(HitPlayer)
      .WAYSTRIKE_OPERATION(FinalScore)
      .RoutineNamed(Routines::StartHiding, &WSKGameController::StartHiding)
      .RoutineNamed(Routines::StopHiding, &WSKGameController::StopHiding)
      .Rule([](const WSKGameController& controller, RuleReport& report) {
        if (!controller.playerObject) report.Add("playerObject", "player 1 must be assigned");
      });
}
WAYSTRIKE_REGISTER(WSKGameController)

GameControl* GameControl::Of(Ref<WSKGameController>& known, const World& world) {
  // The search runs only while `known` is empty, and its result stays in the caller's reference
  // for later calls. In a world without a controller each call searches again and returns null.
  if (!known) known = world.FindFirst<WSKGameController>();
  return known.Get();
}

// Numbers other than 1 and 2 give null, as does a player who is not assigned, so callers must test
// the result.
WSKPlayer* WSKGameController::Player(int number) const {
  if (number == 1) return playerObject.Get();
  return number == 2 ? player2Object.Get() : nullptr;
}

AudioSource* WSKGameController::SoundSource() const { return soundSource.Get(); }

// ---------------------------------------------------------------- start-up

void WSKGameController::OnCreated() {
  // On once, so that its contents are created with the level; start-up hides it again.
  if (Object* pause = pauseCanvas.Get()) pause->SetActive(true);
}

void WSKGameController::Start() {
  World& world = GetWorld();
  world.GetTime().SetTimeScale(1);
  // On a phone two players keep every finger: each is one player's pointer.
  if (player2Object && !world.Extension<Platform>().IsMobile()) world.GetInput().SetMultiTouchEnabled(false);
  SwitchOff(gameOverCanvas);
  SwitchOff(victoryCanvas);
  SwitchOff(pauseCanvas);
  PlaceCrosshairs();
  BindCanvas();
  // A tagged object overrides the source assigned in the level, even with null when it carries no
  // AudioSource; without a tagged object the assigned one stays.
  if (Object* source = world.FindWithTag(soundSourceTag)) soundSource = source->GetComponent<AudioSource>();
  WSKPlayer* player = playerObject.Get();
  const WSKWaypoint* first = currentWaypoint.Get();
  // The screens, crosshairs and canvas are ready by now, so a level without player 1 or a first
  // waypoint still gets those but starts no route.
  if (player == nullptr || first == nullptr) return;
  playerAnimation = player->GetObject().GetComponent<ClipPlayer>();
  player->GetObject().SetPosition(first->GetObject().Position());
  player->GetObject().SetRotation(first->GetObject().Rotation());
  // Comes last because arrival may start a travel at once: the player must already stand at the
  // waypoint and playerAnimation must be set.
  WaypointReached();
}

// One player aims at the centre. Two start at 30% and 70% of the width, each inside the half that
// FingerOf gives them: on a 1000 by 600 screen, (300, 300) and (700, 300).
void WSKGameController::PlaceCrosshairs() {
  const Vector2 screen = GetWorld().ScreenSize();
  WSKPlayer* player2 = player2Object.Get();
  if (WSKPlayer* player = playerObject.Get()) {
    player->aimPosition.x = (player2 ? 0.3f : 0.5f) * screen.x;
    player->aimPosition.y = 0.5f * screen.y;
  }
  if (player2 != nullptr) {
    player2->aimPosition.x = 0.7f * screen.x;
    player2->aimPosition.y = 0.5f * screen.y;
  }
}

void WSKGameController::BindCanvas() {
  const Object* canvas = gameCanvas.Get();
  if (canvas == nullptr) return;
  WSKPlayer* players[] = {playerObject.Get(), player2Object.Get()};
  const std::string_view labels[] = {"TextScore", "TextScorePlayer2"};
  for (int i = 0; i < 2; ++i) {
    Object* label = canvas->FindChild(labels[i]);
    // The two arrays run in parallel, player 1 first. A missing player or label skips that pair
    // alone.
    if (players[i] == nullptr || label == nullptr) continue;
    players[i]->scoreText = label->GetComponent<Text>();
    players[i]->ChangeScore(0);
  }
  if (GetWorld().Extension<Platform>().IsMobile()) {
    // Only ever switched on here, so a level that presets isMobile keeps it on other platforms
    // too. FingersSplitPlayers and the shot effects read it later.
    isMobile = true;
    for (WSKPlayer* player : players) {
      if (player == nullptr) continue;
      // The player may not have started yet: let it find its crosshair now.
      if (!player->gameController) player->gameController = this;
      player->BindInterface();
      // Hidden until the first shot: Shooting::KickCrosshair shows it again, which is why the
      // crosshair must be bound before this line.
      if (Image* image = player->CrosshairImage()) image->SetEnabled(false);
    }
  }
  // These appear only on demand during play; a canvas may lack some of them, as in a level for one
  // player.
  for (std::string_view name : {"ButtonReload", "Player2ButtonReload", "HurtEffect", "Player2HurtEffect"}) {
    if (Object* child = canvas->FindChild(name)) child->SetActive(false);
  }
}

void WSKGameController::OnValueChanged() {
  const WSKWaypoint* waypoint = currentWaypoint.Get();
  if (waypoint == nullptr) return;
  for (WSKPlayer* player : {playerObject.Get(), player2Object.Get()}) {
    if (player == nullptr) continue;
    player->GetObject().SetPosition(waypoint->GetObject().Position());
    player->GetObject().SetRotation(waypoint->GetObject().Rotation());
  }
}

// ---------------------------------------------------------------- the frame loop

void WSKGameController::OnFrame() {
  World& world = GetWorld();
  // The frame that uses up the delay still returns, so play begins on the next one: with a delay
  // of 1 and frames of 0.4 s, the count goes 0.6, 0.2, -0.2 and the fourth frame is the first to
  // read input.
  if (startDelay > 0) {
    startDelay -= world.GetTime().DeltaTime();
    return;
  }
  // Once the game is over, aiming, shooting, the route and the pause button are all left alone;
  // only the end screen's input is read.
  if (isGameOver) {
    end_.ReadEndInput();
    return;
  }
  WSKPlayer* player = playerObject.Get();
  WSKPlayer* player2 = player2Object.Get();
  if (player == nullptr) return;
  // Aiming and fire rate go before shooting: a shot is cast through aimPosition, and Shoot refuses
  // a weapon whose fireRateCount is still below its fireRate.
  aim_.Update(*player, player2);
  input_.AdvanceFireRate(*player);
  if (player2 != nullptr) input_.AdvanceFireRate(*player2);
  WSKWaypoint* waypoint = currentWaypoint.Get();
  const bool overInterface = Ui::PointerOverInterface(world);
  // Fingers are weighed one by one: one on a button keeps the other player's shooting; and a
  // gun by where it points.
  if (!player->hidingObject && (!overInterface || FingersSplitPlayers(*this) || input_.AnyPointingDevice())) {
    input_.HandleShooting(*player);
  }
  if (!overInterface) {
    // During a travel currentWaypoint is still the one being left, so without the playerMoving
    // test its cover could be used on the way.
    if (waypoint != nullptr && waypoint->NamesCover() && !playerMoving) cover_.ReadInput(*waypoint, *player);
    input_.ItemAndWeaponInput(*player);
  }
  // Stands outside the interface test, so a pointer resting on a button does not hold up the
  // route.
  if (waypoint != nullptr) route_.MoveOn(*waypoint);
  // Also read with the pointer over the interface, but the returns above keep it from running
  // during the start delay or after the game has ended.
  end_.ReadPauseInput();
}

}  // namespace Waystrike
