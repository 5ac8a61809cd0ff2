// The controller's start-up, frame loop and aiming, the route (arrival, travel, enemy
// activation and removal), pause and the end of the game.
#include "core/WSKGameController.hpp"
#include "core/Messages.hpp"

#include <algorithm>

#include "core/WSKWaypoint.hpp"
#include "core/WSKWaypointArrow.hpp"
#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/ClipPlayer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/scene/Renderer.hpp"
#include "engine/scene/World.hpp"
#include "engine/services/Platform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Ui.hpp"
#include "items/WSKPickup.hpp"
#include "player/WSKPlayer.hpp"
#include "player/WSKWeapon.hpp"
#include "targets/WSKEnemy.hpp"
#include "targets/WSKHittable.hpp"

namespace Waystrike {

using namespace Engine;

namespace {

constexpr float kArrivalDistance = 0.5f;  // units
constexpr float kArrivalAngle = 1;        // degrees
constexpr float kVictoryDelay = 0.5f;     // seconds

/// The object that looking turns: the player's head, or the player itself.
Object& HeadOf(WSKPlayer& player) {
  Object* head = player.playerHead.Get();
  return head ? *head : player.GetObject();
}

Image* CrosshairImage(const WSKPlayer& player) {
  Object* crosshair = player.crosshair.Get();
  return crosshair ? crosshair->GetComponent<Image>() : nullptr;
}

void SwitchOff(const Ref<Object>& object) {
  if (Object* target = object.Get()) target->SetActive(false);
}

}  // namespace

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

GameControl* GameControl::Find(const World& world) { return world.FindFirst<WSKGameController>(); }

GameControl* GameControl::Of(Ref<WSKGameController>& known, const World& world) {
  if (!known) known = world.FindFirst<WSKGameController>();
  return known.Get();
}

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
  if (player2Object) world.GetInput().SetMultiTouchEnabled(false);
  SwitchOff(gameOverCanvas);
  SwitchOff(victoryCanvas);
  SwitchOff(pauseCanvas);
  PlaceCrosshairs();
  BindCanvas();
  if (Object* source = world.FindWithTag(soundSourceTag)) soundSource = source->GetComponent<AudioSource>();
  WSKPlayer* player = playerObject.Get();
  const WSKWaypoint* first = currentWaypoint.Get();
  if (player == nullptr || first == nullptr) return;
  playerAnimation = player->GetObject().GetComponent<ClipPlayer>();
  player->GetObject().SetPosition(first->GetObject().Position());
  player->GetObject().SetRotation(first->GetObject().Rotation());
  WaypointReached();
}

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
    if (players[i] == nullptr || label == nullptr) continue;
    players[i]->scoreText = label->GetComponent<Text>();
    players[i]->ChangeScore(0);
  }
  if (GetWorld().Extension<Platform>().IsMobile()) {
    isMobile = true;
    for (WSKPlayer* player : players) {
      if (player == nullptr) continue;
      // The player may not have started yet: let it find its crosshair now.
      if (!player->gameController) player->gameController = this;
      player->BindInterface();
      if (Image* image = CrosshairImage(*player)) image->SetEnabled(false);
    }
  }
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
  const Input& input = world.GetInput();
  const float deltaTime = world.GetTime().DeltaTime();
  if (startDelay > 0) {
    startDelay -= deltaTime;
    return;
  }
  if (isGameOver) {
    if (input.GetButtonDown(confirmButton)) Restart();
    if (input.GetButtonDown(pauseButton)) MainMenu();
    return;
  }
  WSKPlayer* player = playerObject.Get();
  WSKPlayer* player2 = player2Object.Get();
  if (player == nullptr) return;
  WSKWaypoint* waypoint = currentWaypoint.Get();
  const bool looking = waypoint != nullptr && !playerMoving && !player->hidingObject;
  if (looking && waypoint->lookAtEnemies && !waypoint->enemies.empty()) LookAtEnemies(*waypoint, *player);
  Aiming(player);
  if (player2 != nullptr) Aiming(player2);
  if (looking && !waypoint->lookAtEnemies) FreeLook(*waypoint, *player);
  AdvanceFireRate(*player);
  if (player2 != nullptr) AdvanceFireRate(*player2);
  if (!Ui::PointerOverInterface(world)) {
    if (!player->hidingObject) HandleShooting(*player);
    if (waypoint != nullptr && waypoint->hidingObject && !playerMoving) CoverInput(*waypoint, *player);
    ItemAndWeaponInput(*player);
  }
  if (waypoint != nullptr) MoveOn(*waypoint);
  if (input.GetButtonDown(pauseButton)) {
    if (isPaused) {
      Unpause();
    } else {
      Pause(true);
    }
  }
}

void WSKGameController::LookAtEnemies(const WSKWaypoint& waypoint, WSKPlayer& player) {
  // Every listed enemy and pickup counts, spawned or not, so the view settles before they appear.
  Vector3 sum{0, 0, 0};
  int count = 0;
  for (const Types::EnemySpawn& entry : waypoint.enemies) {
    if (const WSKEnemy* enemy = entry.enemy.Get()) sum += enemy->GetObject().Position(), ++count;
  }
  for (const Ref<WSKPickup>& pickup : waypoint.pickups) {
    if (pickup) sum += pickup->GetObject().Position(), ++count;
  }
  if (count == 0) return;
  Object& head = HeadOf(player);
  const Vector3 direction = sum / static_cast<float>(count) - head.Position();
  if (glm::length(direction) <= Math::kEpsilon) return;
  const float fraction = 3 * GetWorld().GetTime().DeltaTime();
  head.SetRotation(Math::Slerp(head.Rotation(), Math::LookRotation(direction), fraction));
}

void WSKGameController::FreeLook(const WSKWaypoint& waypoint, WSKPlayer& player) {
  const Vector2 look = player.freeLookDirection;
  HeadOf(player).SetEulerAngles(waypoint.GetObject().EulerAngles() + Vector3(-look.y, look.x, 0));
}

void WSKGameController::AdvanceFireRate(WSKPlayer& player) {
  WSKWeapon* weapon = player.SelectedWeapon();
  if (weapon == nullptr) return;
  if (weapon->fireRateCount < weapon->fireRate) {
    weapon->fireRateCount += GetWorld().GetTime().DeltaTime();
  } else if (isMobile) {
    // On a phone the crosshair shows only from a shot until the weapon is ready again.
    Image* image = CrosshairImage(player);
    if (image != nullptr && image->Enabled()) image->SetEnabled(false);
  }
}

void WSKGameController::HandleShooting(WSKPlayer& player1) {
  World& world = GetWorld();
  WSKPlayer* player2 = player2Object.Get();
  // On a phone both players share the screen: the right half of it belongs to player 2.
  const bool rightHalf = world.GetInput().PointerPosition().x > 0.5f * world.ScreenSize().x;
  WSKPlayer& chosen = (isMobile && player2 != nullptr && !player2->isDead && rightHalf) ? *player2 : player1;
  TriggerInput(chosen, player1.shootButton, player1.reloadButton);
  if (!isMobile && player2 != nullptr) TriggerInput(*player2, player2->shootButton, player2->reloadButton);
}

void WSKGameController::TriggerInput(WSKPlayer& player, const std::string& shoot, const std::string& reload) {
  const Input& input = GetWorld().GetInput();
  if (const WSKWeapon* weapon = player.SelectedWeapon()) {
    const bool trigger = weapon->autoFire ? input.GetButton(shoot) : input.GetButtonDown(shoot);
    if (trigger) {
      Shoot(&player);
    } else if (weapon->ammoCount < 1 && input.GetButtonDown(reload)) {
      player.Reload(true);
    }
  }
  if (input.GetButton(shoot)) PickUpItem(&player);
}

void WSKGameController::CoverInput(const WSKWaypoint& waypoint, const WSKPlayer& player1) {
  const Input& input = GetWorld().GetInput();
  const bool coverActive = waypoint.hidingObject->GetObject().ActiveInHierarchy();
  const std::string& button = player1.hideButton;
  // With autoHide the player stays in cover and holds the button to come out.
  const bool hide = player1.autoHide ? input.GetButtonUp(button) : input.GetButtonDown(button);
  const bool leave = player1.autoHide ? input.GetButtonDown(button) : input.GetButtonUp(button);
  if (hide && coverActive) {
    StartRoutine(Routines::StartHiding);
  } else if (leave || !coverActive) {
    StartRoutine(Routines::StopHiding);
  }
}

void WSKGameController::ItemAndWeaponInput(WSKPlayer& player1) {
  const Input& input = GetWorld().GetInput();
  WSKPlayer* player2 = player2Object.Get();
  if (input.GetButtonDown(player1.useItemButton)) player1.UseItem();
  if (player2 != nullptr && input.GetButtonDown(player2->useItemButton)) player2->UseItem();
  if (input.GetButtonDown(player1.nextItemButton)) player1.NextItem();
  if (player2 != nullptr && input.GetButtonDown(player2->nextItemButton)) player2->NextItem();
  // While the wheel turns, the weapon changes every frame.
  if (input.GetButtonDown(player1.nextWeaponButton) || input.GetAxisRaw("Mouse ScrollWheel") != 0) {
    player1.NextWeapon();
  }
  if (player2 != nullptr && input.GetButtonDown(player2->nextWeaponButton)) player2->NextWeapon();
}

void WSKGameController::MoveOn(const WSKWaypoint& waypoint) {
  if (waypoint.enemies.empty() || playerMoving || IsTravelling()) return;
  if (waypoint.waitForEnemies && enemiesLeft > 0) return;
  WSKWaypoint* next = waypoint.nextWaypoint.empty() ? nullptr : waypoint.nextWaypoint[0].Get();
  if (next == nullptr) {
    // A cleared waypoint with nowhere to go ends the route, as one without enemies does.
    Victory(kVictoryDelay);
    return;
  }
  StartMoveToWaypoint(next);
  if (waypoint.removeEnemiesDelay <= 0) return;
  for (const Types::EnemySpawn& entry : waypoint.enemies) {
    if (WSKEnemy* enemy = entry.enemy.Get()) {
      StartRoutine(DespawnEnemy(&enemy->GetObject(), waypoint.removeEnemiesDelay), Routines::DespawnEnemy);
    }
  }
}

// ---------------------------------------------------------------- aiming

void WSKGameController::Aiming(WSKPlayer* player) {
  if (player == nullptr || !player->crosshair) return;
  World& world = GetWorld();
  const Input& input = world.GetInput();
  const float deltaTime = world.GetTime().DeltaTime();
  const Vector2 screen = world.ScreenSize();
  const bool isPlayer2 = player2Object && player2Object == player;
  if (!isPlayer2 || isMobile) {
    if (input.GetAxisRaw("Mouse X") != 0 || input.GetAxisRaw("Mouse Y") != 0 || input.GetMouseButtonDown() ||
        input.TouchCount() > 0) {
      player->usingMouse = true;
    }
    if (player->usingMouse) player->aimPosition = Vector3(input.PointerPosition(), 0) + player->currentRecoil;
  }
  const std::string_view horizontal = isPlayer2 ? "HorizontalPlayer2" : "Horizontal";
  const std::string_view vertical = isPlayer2 ? "VerticalPlayer2" : "Vertical";
  if (input.GetAxisRaw(horizontal) != 0 || input.GetAxisRaw(vertical) != 0) {
    player->usingMouse = false;
    player->aimPosition +=
        Vector3(input.GetAxis(horizontal), input.GetAxis(vertical), 0) * player->crosshairSpeed * deltaTime;
  }
  Vector3& aim = player->aimPosition;
  aim.x = std::clamp(aim.x, 0.0f, screen.x);
  aim.y = std::clamp(aim.y, 0.0f, screen.y);
  player->crosshair->SetPosition(aim);
  const WSKWaypoint* waypoint = currentWaypoint.Get();
  const float limit = waypoint ? waypoint->freeLook : 0;
  player->freeLookDirection = player2Object ? Vector2(0, 0)
                                            : Vector2(2 * (aim.x - 0.5f * screen.x) / screen.x * limit,
                                                      2 * (aim.y - 0.5f * screen.y) / screen.y * limit);
  player->currentRecoil *= 1 - std::min(1.0f, 3 * deltaTime);
}

// ---------------------------------------------------------------- the route

void WSKGameController::WaypointReached() {
  const WSKWaypoint* waypoint = currentWaypoint.Get();
  if (waypoint == nullptr) return;
  World& world = GetWorld();
  if (const Object* screen = waypoint->messageScreen.Get()) world.Instantiate(*screen);
  InvokeAll(waypoint->specialFunctions);
  if (!waypoint->pickups.empty()) {
    for (const Ref<WSKPickup>& pickup : waypoint->pickups) {
      if (pickup) pickup->GetObject().SetActive(true);
    }
    playerMoving = false;
  }
  if (!waypoint->enemies.empty()) {
    EngageEnemies(*waypoint);
  } else if (waypoint->nextWaypoint.size() >= 2 && waypointArrow) {
    OfferArrows(*waypoint);
  } else if (!waypoint->nextWaypoint.empty()) {
    StartMoveToWaypoint(waypoint->nextWaypoint[0].Get());
  } else {
    Victory(kVictoryDelay);
  }
}

void WSKGameController::EngageEnemies(const WSKWaypoint& waypoint) {
  // Every entry counts, so one without an enemy can never be cleared.
  enemiesLeft = static_cast<int>(waypoint.enemies.size());
  for (const Types::EnemySpawn& entry : waypoint.enemies) {
    if (WSKEnemy* enemy = entry.enemy.Get()) StartRoutine(SpawnEnemy(enemy, entry.spawnDelay), Routines::SpawnEnemy);
  }
  playerMoving = false;
  if (!waypoint.hidingObject) return;
  SetHideButton(true);
  const bool autoHide = playerObject && playerObject->autoHide;
  if (autoHide) StartRoutine(Routines::StartHiding);
  Object* hide = HideButton();
  Button* button = hide ? hide->GetComponent<Button>() : nullptr;
  if (button == nullptr) return;
  // Cover toggling replaces these; added here, they pile up with any left from before.
  const RoutineName routine = autoHide ? Routines::StopHiding : Routines::StartHiding;
  Ref<WSKGameController> self(this);
  button->AddRunTimeClick([self, routine] {
    if (WSKGameController* controller = self.Get()) controller->StartRoutine(routine);
  });
}

void WSKGameController::OfferArrows(const WSKWaypoint& waypoint) {
  const Vector3 here = waypoint.GetObject().Position();
  for (const Ref<WSKWaypoint>& next : waypoint.nextWaypoint) {
    if (!next) continue;
    WSKWaypointArrow& arrow = GetWorld().Instantiate(*waypointArrow, here, Math::Identity());
    const Vector3 direction = next->GetObject().Position() - here;
    if (glm::length(direction) > Math::kEpsilon) arrow.GetObject().SetRotation(Math::LookRotation(direction));
    arrow.targetWaypoint = next;
  }
}

Object* WSKGameController::HideButton() const {
  const Object* canvas = gameCanvas.Get();
  return canvas ? canvas->FindChild("ButtonHide") : nullptr;
}

void WSKGameController::SetHideButton(bool on) {
  if (Object* hide = HideButton()) hide->SetActive(on);
}

bool WSKGameController::IsTravelling() const {
  return travelling_ && GetWorld().GetScheduler().IsRunning(travel_);
}

void WSKGameController::StartMoveToWaypoint(WSKWaypoint* targetWaypoint) {
  // One travel at a time: a second arrow hit while the view turns away cannot redirect it.
  if (IsTravelling()) return;
  travel_ = StartRoutine(MoveToWaypoint(targetWaypoint), Routines::MoveToWaypoint);
}

Routine WSKGameController::MoveToWaypoint(WSKWaypoint* targetWaypoint) {
  const Ref<WSKWaypoint> target(targetWaypoint);
  const Ref<WSKWaypoint> leaving = currentWaypoint;
  SetHideButton(false);
  if (!playerObject || !target || !leaving) co_return;
  travelling_ = true;
  playerMoving = true;
  if (leaving->hidingObject) StartRoutine(Routines::StopHiding);
  co_await Wait::Seconds(leaving->moveDelay);
  bool step = true;
  if (leaving && leaving->startAnimation) {
    PlayPlayerAnimation(leaving->startAnimation.get());
    step = false;
  }
  while (true) {
    // Any of them may be destroyed while the travel waits.
    if (!playerObject || !target || !leaving) break;
    const float deltaTime = GetWorld().GetTime().DeltaTime();
    // A frame in which time stands still (pause) is no travel step, so it adds no acceleration.
    if (step && deltaTime > 0) TravelStep(*leaving, *target, deltaTime);
    step = true;
    const Object& view = playerObject->GetObject();
    const Object& goal = target->GetObject();
    const bool arrived = glm::distance(view.Position(), goal.Position()) <= kArrivalDistance &&
                         (leaving->lookAtWaypoint || Math::Angle(view.Rotation(), goal.Rotation()) <= kArrivalAngle);
    if (arrived) {
      if (isGameOver) break;
      if (leaving->endAnimation) PlayPlayerAnimation(leaving->endAnimation.get());
      currentWaypoint = target;
      // Arrival is not "under way": the next leg may start from here.
      travelling_ = false;
      WaypointReached();
      co_return;
    }
    if (isGameOver) {
      StopPlayerAnimation();
      break;
    }
    co_await Wait::NextFrame();
  }
  travelling_ = false;
}

void WSKGameController::TravelStep(WSKWaypoint& leaving, const WSKWaypoint& target, float deltaTime) {
  Object& view = playerObject->GetObject();
  const Object& goal = target.GetObject();
  Object* view2 = player2Object ? &player2Object->GetObject() : nullptr;
  view.SetPosition(Math::MoveTowards(view.Position(), goal.Position(), deltaTime * leaving.moveSpeed));
  if (view2 != nullptr) view2->SetPosition(view.Position());
  // Once a step, not scaled by time: the travel speed depends on the frame rate.
  leaving.moveSpeed += leaving.moveAcceleration;
  const float distance = glm::distance(view.Position(), goal.Position());
  const float maxDegrees = deltaTime * leaving.turnSpeed;
  if (distance > kArrivalDistance) {
    const Vector3 direction = goal.Position() - view.Position();
    const Quaternion facing = leaving.lookAtWaypoint ? Math::LookRotation(direction) : goal.Rotation();
    view.SetRotation(Math::RotateTowards(view.Rotation(), facing, maxDegrees));
  } else {
    StopPlayerAnimation();
    view.SetRotation(Math::Slerp(view.Rotation(), goal.Rotation(), std::min(1.0f, maxDegrees * 0.1f)));
    if (view2 != nullptr) view2->SetRotation(view.Rotation());
  }
}

void WSKGameController::StopPlayerAnimation() {
  if (ClipPlayer* clips = playerAnimation.Get()) clips->Stop();
}

void WSKGameController::PlayPlayerAnimation(const AnimationClip* clip) {
  ClipPlayer* clips = playerAnimation.Get();
  if (clips == nullptr || clip == nullptr) return;
  clips->Stop();
  clips->Play(clip->name);
}

Routine WSKGameController::SpawnEnemy(WSKEnemy* spawnedEnemy, float activateDelay) {
  const Ref<WSKEnemy> enemyRef(spawnedEnemy);
  co_await Wait::Seconds(activateDelay);
  WSKEnemy* enemy = enemyRef.Get();
  if (enemy == nullptr) co_return;
  Object& body = enemy->GetObject();
  // An enemy in play from the start is only revived, never switched on here.
  if (!enemy->isSpawned) body.SetActive(true);
  if (auto* animator = body.GetComponent<Animator>(); animator != nullptr && animator->FindState("Spawn")) {
    animator->Play("Spawn");
  }
  if (const Object* effect = enemy->spawnEffect.Get()) GetWorld().Instantiate(*effect, body.Position(), body.Rotation());
  if (!enemy->isDead) co_return;
  enemy->isDead = false;
  SwitchOff(enemy->currentDeathEffect);
  if (Renderer* flash = enemy->flashObject.Get()) flash->SetColor("_EmissionColor", enemy->defaultColor);
  // An enemy killed outright (Die) never took a health change, so its maximum is still
  // unrecorded (-1); its configured health is then already the full one.
  if (enemy->healthMax != -1) enemy->health = enemy->healthMax;
  enemy->ChangeHealth(0);
}

Routine WSKGameController::DespawnEnemy(Object* deactivatedObject, float deactivateDelay) {
  const Ref<Object> target(deactivatedObject);
  co_await Wait::Seconds(deactivateDelay);
  // Switched off, not killed: nothing is counted and no score is given.
  SwitchOff(target);
}

// ---------------------------------------------------------------- pause and the end of the game

void WSKGameController::Pause(bool showMenu) {
  isPaused = true;
  GetWorld().GetTime().SetTimeScale(0);
  if (Object* pause = pauseCanvas.Get(); pause != nullptr && showMenu) pause->SetActive(true);
}

void WSKGameController::Unpause() {
  // The advert request on resume arrives with the advert controller.
  isPaused = false;
  GetWorld().GetTime().SetTimeScale(1);
  SwitchOff(pauseCanvas);
}

void WSKGameController::GameOver(float delay) { StartRoutine(GameOverRoutine(delay), Routines::GameOver); }

void WSKGameController::Victory(float delay) { StartRoutine(VictoryRoutine(delay), Routines::Victory); }

Routine WSKGameController::GameOverRoutine(float delay) {
  isGameOver = true;
  co_await Wait::Seconds(delay);
  SwitchOff(pauseCanvas);
  SwitchOff(gameCanvas);
  if (Object* screen = gameOverCanvas.Get()) {
    screen->SetActive(true);
    FinalScore(screen);
  }
}

Routine WSKGameController::VictoryRoutine(float delay) {
  isGameOver = true;
  co_await Wait::Seconds(delay);
  World& world = GetWorld();
  if (Object* pause = pauseCanvas.Get()) world.Destroy(*pause);
  if (Object* game = gameCanvas.Get()) world.Destroy(*game);
  if (Object* screen = victoryCanvas.Get()) {
    screen->SetActive(true);
    FinalScore(screen);
  }
}

void WSKGameController::Restart() { GetWorld().LoadScene(GetWorld().ActiveSceneName()); }

void WSKGameController::MainMenu() { GetWorld().LoadScene(mainMenuLevelName); }

}  // namespace Waystrike
