// Looking at enemies, free look and aiming.
#include "core/PlayerAim.hpp"

#include <algorithm>
#include <string_view>

#include "core/TouchPlayers.hpp"
#include "core/WSKGameController.hpp"
#include "core/WSKWaypoint.hpp"
#include "engine/scene/PointerDevices.hpp"
#include "engine/scene/World.hpp"
#include "items/WSKPickup.hpp"
#include "player/WSKPlayer.hpp"
#include "targets/WSKEnemy.hpp"

namespace Waystrike {

using namespace Engine;

Object& HeadOf(WSKPlayer& player) {
  Object* head = player.playerHead.Get();
  return head ? *head : player.GetObject();
}

// Aiming comes before FreeLook because it derives the freeLookDirection that FreeLook applies; the
// other way round the view would lag a frame behind the crosshair. The waypoint's lookAtEnemies
// flag picks one of the two ways of looking, so they never turn the head in the same frame.
void PlayerAim::Update(WSKPlayer& player1, WSKPlayer* player2) {
  WSKWaypoint* waypoint = controller_.currentWaypoint.Get();
  // During travel and in cover other code moves the view, so neither way of looking may turn it
  // then. Aiming goes on regardless.
  const bool looking = waypoint != nullptr && !controller_.playerMoving && !player1.hidingObject;
  if (looking && waypoint->lookAtEnemies && !waypoint->enemies.empty()) LookAtEnemies(*waypoint, player1);
  Aiming(&player1);
  if (player2 != nullptr) Aiming(player2);
  if (looking && !waypoint->lookAtEnemies) FreeLook(*waypoint, player1);
}

void PlayerAim::LookAtEnemies(const WSKWaypoint& waypoint, WSKPlayer& player) {
  // Every listed enemy and pickup counts, spawned or not, so the view settles before they appear.
  Vector3 sum{0, 0, 0};
  int count = 0;
  for (const Types::EnemySpawn& entry : waypoint.enemies) {
    if (const WSKEnemy* enemy = entry.enemy.Get()) sum += enemy->GetObject().Position(), ++count;
  }
  for (const Ref<WSKPickup>& pickup : waypoint.pickups) {
    if (pickup) sum += pickup->GetObject().Position(), ++count;
  }
  // With nothing to look at the view stays as it is, and the division below is never by zero.
  if (count == 0) return;
  Object& head = HeadOf(player);
  // From the head to the average position: targets at x = 2, 6 and 10 give 18 / 3 = 6.
  const Vector3 direction = sum / static_cast<float>(count) - head.Position();
  // A direction of no length has no facing to turn to.
  if (glm::length(direction) <= Math::kEpsilon) return;
  // A share of the remaining angle, so the turn slows as it closes in: a frame of 0.02 s covers 6
  // percent of it.
  const float fraction = 3 * controller_.GetWorld().GetTime().DeltaTime();
  head.SetRotation(Math::Slerp(head.Rotation(), Math::LookRotation(direction), fraction));
}

void PlayerAim::FreeLook(const WSKWaypoint& waypoint, WSKPlayer& player) {
  const Vector2 look = player.freeLookDirection;
  // Built from the waypoint's own angles each frame, not added to the head's, so the offset cannot
  // accumulate. A look of (5, 10) adds -10 about x and 5 about y.
  HeadOf(player).SetEulerAngles(waypoint.GetObject().EulerAngles() + Vector3(-look.y, look.x, 0));
}

void PlayerAim::Aiming(WSKPlayer* player) {
  // FollowAim uses the crosshair unchecked and relies on this test.
  if (player == nullptr || !player->crosshair) return;
  World& world = controller_.GetWorld();
  const Input& input = world.GetInput();
  const float deltaTime = world.GetTime().DeltaTime();
  const Vector2 screen = world.ScreenSize();
  const Ref<WSKPlayer>& player2 = controller_.player2Object;
  const bool isPlayer2 = player2 && player2 == player;
  // Cleared every frame, so a player whose pointing device is gone does not stay outside the
  // screen.
  player->aimOutside = false;
  const PointerDevices& devices = world.Extension<PointerDevices>();
  // A device takes precedence: mouse, fingers, axes and the clamp to the screen are all passed
  // over.
  if (const std::optional<PointerAim> pointer = devices.Aim(isPlayer2 ? 2 : 1)) {
    AimWithDevice(*player, *pointer);
    return;
  }
  // The pointer player 2's mouse moves is there for the menus, not for player 1.
  const PointerDevice* other = devices.AimingDevice(2);
  const bool mouseTaken = other != nullptr && other->kind == PointerKind::Mouse;
  if (FingersSplitPlayers(controller_)) {
    // With no finger down the aim point stays where it was.
    if (const Input::Touch* finger = FingerOf(controller_, *player)) {
      player->usingMouse = true;
      player->aimPosition = Vector3(finger->position, 0) + player->currentRecoil;
    }
  } else if ((!isPlayer2 || controller_.isMobile) && !mouseTaken) {
    // Only real use of the pointer claims the aim. A mouse at rest would otherwise pull the
    // crosshair back from where the axes have moved it.
    if (input.GetAxisRaw("Mouse X") != 0 || input.GetAxisRaw("Mouse Y") != 0 || input.GetMouseButtonDown() ||
        input.TouchCount() > 0) {
      player->usingMouse = true;
    }
    if (player->usingMouse) player->aimPosition = Vector3(input.PointerPosition(), 0) + player->currentRecoil;
  }
  const std::string_view horizontal = isPlayer2 ? "HorizontalPlayer2" : "Horizontal";
  const std::string_view vertical = isPlayer2 ? "VerticalPlayer2" : "Vertical";
  // The raw axes decide whether the player is steering, and GetAxis gives the amount. Coming after
  // the pointer, they win when both are used in one frame.
  if (input.GetAxisRaw(horizontal) != 0 || input.GetAxisRaw(vertical) != 0) {
    player->usingMouse = false;
    player->aimPosition +=
        Vector3(input.GetAxis(horizontal), input.GetAxis(vertical), 0) * player->crosshairSpeed * deltaTime;
  }
  Vector3& aim = player->aimPosition;
  // Clamped after recoil and axes are added, so neither can push the crosshair off the screen.
  aim.x = std::clamp(aim.x, 0.0f, screen.x);
  aim.y = std::clamp(aim.y, 0.0f, screen.y);
  FollowAim(*player);
}

// A gun points where it points: off the screen its aim is outside (and its crosshair with it),
// not held at the edge, so that a pull there can reload.
void PlayerAim::AimWithDevice(WSKPlayer& player, const PointerAim& pointer) {
  // If the device goes away, the mouse must be used again before it takes over the aim.
  player.usingMouse = false;
  player.aimOutside = pointer.outside;
  player.aimPosition = Vector3(pointer.pixels, 0) + player.currentRecoil;
  FollowAim(player);
}

void PlayerAim::FollowAim(WSKPlayer& player) {
  World& world = controller_.GetWorld();
  const Vector2 screen = world.ScreenSize();
  const float deltaTime = world.GetTime().DeltaTime();
  const Ref<WSKPlayer>& player2 = controller_.player2Object;
  const Vector3& aim = player.aimPosition;
  player.crosshair->SetPosition(aim);
  const WSKWaypoint* waypoint = controller_.currentWaypoint.Get();
  // Without a waypoint the limit is 0, which makes the free-look offset zero.
  const float limit = waypoint ? waypoint->freeLook : 0;
  // Free look follows the aim on the screen: an aim past its edge turns no further.
  const Vector2 onScreen = glm::clamp(Vector2(aim), Vector2(0, 0), screen);
  // The distance from the screen's centre, scaled so that an edge gives the full limit: on a
  // screen 1000 wide with a limit of 20, an aim at x = 750 gives 2 * 250 / 1000 * 20 = 10 degrees.
  // With two players the view does not follow either aim.
  player.freeLookDirection = player2 ? Vector2(0, 0)
                                     : Vector2(2 * (onScreen.x - 0.5f * screen.x) / screen.x * limit,
                                               2 * (onScreen.y - 0.5f * screen.y) / screen.y * limit);
  // Fades after this frame's aim has used it; 0.1 s leaves 70 percent. The cap at 1 keeps a frame
  // longer than a third of a second from reversing the recoil.
  player.currentRecoil *= 1 - std::min(1.0f, 3 * deltaTime);
}

}  // namespace Waystrike
