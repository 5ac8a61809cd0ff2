// Arrival at waypoints, travel between them, and the enemies' activation and removal.
#include "core/RouteTravel.hpp"

#include <algorithm>

#include "core/Cover.hpp"
#include "core/PlayerAim.hpp"
#include "core/WSKGameController.hpp"
#include "core/WSKWaypoint.hpp"
#include "core/WSKWaypointArrow.hpp"
#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/ClipPlayer.hpp"
#include "engine/scene/NameKeys.hpp"
#include "engine/scene/Renderer.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Text.hpp"
#include "interface/Messages.hpp"
#include "items/WSKPickup.hpp"
#include "player/WSKPlayer.hpp"
#include "targets/WSKEnemy.hpp"
#include "targets/WSKHittable.hpp"

namespace Waystrike {

using namespace Engine;

namespace {

constexpr float kArrivalDistance = 0.5f;  // units
constexpr float kArrivalAngle = 1;        // degrees
constexpr float kVictoryDelay = 0.5f;     // seconds

}  // namespace

void RouteTravel::ClearMessage() {
  if (Object* shown = message_.Get()) controller_.GetWorld().Destroy(*shown);
}

void RouteTravel::WaypointReached() {
  const WSKWaypoint* waypoint = controller_.currentWaypoint.Get();
  if (waypoint == nullptr) return;
  World& world = controller_.GetWorld();
  if (world.Tracing()) world.Trace("waypoint reached", {{"waypoint", KeyedPath(waypoint->GetObject())}});
  if (const Object* screen = waypoint->messageScreen.Get()) message_ = &world.Instantiate(*screen);
  InvokeAll(waypoint->specialFunctions);
  if (!waypoint->pickups.empty()) {
    for (const Ref<WSKPickup>& pickup : waypoint->pickups) {
      if (pickup) pickup->GetObject().SetActive(true);
    }
    controller_.playerMoving = false;
  }
  if (!waypoint->enemies.empty()) {
    EngageEnemies(*waypoint);
  } else if (waypoint->nextWaypoint.size() >= 2 && controller_.waypointArrow) {
    OfferArrows(*waypoint);
  } else if (!waypoint->nextWaypoint.empty()) {
    StartMoveToWaypoint(waypoint->nextWaypoint[0].Get());
  } else {
    controller_.Victory(kVictoryDelay);
  }
}

void RouteTravel::EngageEnemies(const WSKWaypoint& waypoint) {
  // Every entry counts, so one without an enemy can never be cleared.
  controller_.enemiesLeft = static_cast<int>(waypoint.enemies.size());
  for (const Types::EnemySpawn& entry : waypoint.enemies) {
    if (WSKEnemy* enemy = entry.enemy.Get()) {
      controller_.StartRoutine(SpawnEnemy(enemy, entry.spawnDelay), Routines::SpawnEnemy);
    }
  }
  controller_.playerMoving = false;
  if (waypoint.hidingObject) cover_.Offer();
}

void RouteTravel::OfferArrows(const WSKWaypoint& waypoint) {
  const Vector3 here = waypoint.GetObject().Position();
  for (const Ref<WSKWaypoint>& next : waypoint.nextWaypoint) {
    if (!next) continue;
    WSKWaypointArrow& arrow = controller_.GetWorld().Instantiate(*controller_.waypointArrow, here, Math::Identity());
    arrow.GetObject().FaceToward(next->GetObject().Position());
    arrow.targetWaypoint = next;
    if (Text* label = arrow.GetObject().GetComponentInChildren<Text>()) label->text = next->GetObject().Name();
  }
  controller_.StartRoutine(TurnToCrossroads());
}

Routine RouteTravel::TurnToCrossroads() {
  // The view may still face the last fight: every arrow must come into sight, so it turns to
  // the crossroads' own facing, which the level maker sets between the branches.
  const Ref<WSKWaypoint> here = controller_.currentWaypoint;
  while (here && controller_.playerObject && controller_.currentWaypoint == here && !IsTravelling()) {
    Object& view = HeadOf(*controller_.playerObject);
    const Quaternion facing = here->GetObject().Rotation();
    const float maxDegrees = controller_.GetWorld().GetTime().DeltaTime() * here->turnSpeed;
    if (Math::Angle(view.Rotation(), facing) <= maxDegrees) {
      view.SetRotation(facing);
      co_return;
    }
    view.SetRotation(Math::RotateTowards(view.Rotation(), facing, maxDegrees));
    co_await Wait::NextFrame();
  }
}

void RouteTravel::MoveOn(const WSKWaypoint& waypoint) {
  if (waypoint.enemies.empty() || controller_.playerMoving || IsTravelling()) return;
  if (waypoint.waitForEnemies && controller_.enemiesLeft > 0) return;
  WSKWaypoint* next = waypoint.nextWaypoint.empty() ? nullptr : waypoint.nextWaypoint[0].Get();
  if (next == nullptr) {
    // A cleared waypoint with nowhere to go ends the route, as one without enemies does.
    controller_.Victory(kVictoryDelay);
    return;
  }
  StartMoveToWaypoint(next);
  const float removalDelay = waypoint.EnemyRemovalDelay();
  if (removalDelay <= 0) return;
  for (const Types::EnemySpawn& entry : waypoint.enemies) {
    if (WSKEnemy* enemy = entry.enemy.Get()) {
      controller_.StartRoutine(DespawnEnemy(&enemy->GetObject(), removalDelay), Routines::DespawnEnemy);
    }
  }
}

bool RouteTravel::IsTravelling() const {
  return travelling_ && controller_.GetWorld().GetScheduler().IsRunning(travel_);
}

void RouteTravel::StartMoveToWaypoint(WSKWaypoint* targetWaypoint) {
  // One travel at a time: a second arrow hit while the view turns away cannot redirect it.
  if (IsTravelling()) return;
  travel_ = controller_.StartRoutine(MoveToWaypoint(targetWaypoint), Routines::MoveToWaypoint);
}

Routine RouteTravel::MoveToWaypoint(WSKWaypoint* targetWaypoint) {
  const Ref<WSKWaypoint> target(targetWaypoint);
  const Ref<WSKWaypoint> leaving = controller_.currentWaypoint;
  cover_.SetHideButton(false);
  if (!controller_.playerObject || !target || !leaving) co_return;
  travelling_ = true;
  controller_.playerMoving = true;
  if (leaving->NamesCover()) controller_.StartRoutine(Routines::StopHiding);
  co_await Wait::ScaledSeconds(leaving->moveDelay);
  bool step = true;
  if (leaving && leaving->startAnimation) {
    PlayPlayerAnimation(leaving->startAnimation.get());
    step = false;
  }
  while (true) {
    // Any of them may be destroyed while the travel waits.
    if (!controller_.playerObject || !target || !leaving) break;
    const float deltaTime = controller_.GetWorld().GetTime().DeltaTime();
    // A frame in which time stands still (pause) is no travel step, so it adds no acceleration.
    if (step && deltaTime > 0) TravelStep(*leaving, *target, deltaTime);
    step = true;
    const Object& view = controller_.playerObject->GetObject();
    const Object& goal = target->GetObject();
    const bool arrived = glm::distance(view.Position(), goal.Position()) <= kArrivalDistance &&
                         (leaving->lookAtWaypoint || Math::Angle(view.Rotation(), goal.Rotation()) <= kArrivalAngle);
    if (arrived) {
      if (controller_.isGameOver) break;
      if (leaving->endAnimation) PlayPlayerAnimation(leaving->endAnimation.get());
      controller_.currentWaypoint = target;
      // Arrival is not "under way": the next leg may start from here.
      travelling_ = false;
      WaypointReached();
      co_return;
    }
    if (controller_.isGameOver) {
      StopPlayerAnimation();
      break;
    }
    co_await Wait::NextFrame();
  }
  travelling_ = false;
}

void RouteTravel::TravelStep(WSKWaypoint& leaving, const WSKWaypoint& target, float deltaTime) {
  Object& view = controller_.playerObject->GetObject();
  const Object& goal = target.GetObject();
  Object* view2 = controller_.player2Object ? &controller_.player2Object->GetObject() : nullptr;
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

void RouteTravel::StopPlayerAnimation() {
  if (ClipPlayer* clips = controller_.playerAnimation.Get()) clips->Stop();
}

void RouteTravel::PlayPlayerAnimation(const AnimationClip* clip) {
  ClipPlayer* clips = controller_.playerAnimation.Get();
  if (clips == nullptr || clip == nullptr) return;
  clips->Stop();
  clips->Play(clip->name);
}

Routine RouteTravel::SpawnEnemy(WSKEnemy* spawnedEnemy, float activateDelay) {
  const Ref<WSKEnemy> enemyRef(spawnedEnemy);
  co_await Wait::ScaledSeconds(activateDelay);
  WSKEnemy* enemy = enemyRef.Get();
  if (enemy == nullptr) co_return;
  Object& body = enemy->GetObject();
  // An enemy in play from the start is only revived, never switched on here.
  if (!enemy->isSpawned) body.SetActive(true);
  if (auto* animator = body.GetComponent<Animator>(); animator != nullptr && animator->FindState("Spawn")) {
    animator->Play("Spawn");
  }
  if (const Object* effect = enemy->spawnEffect.Get()) {
    controller_.GetWorld().Instantiate(*effect, body.Position(), body.Rotation());
  }
  if (!enemy->isDead) co_return;
  enemy->isDead = false;
  SwitchOff(enemy->currentDeathEffect);
  if (Renderer* flash = enemy->flashObject.Get()) flash->SetColor("_EmissionColor", enemy->defaultColor);
  // An enemy killed outright (Die) never took a health change, so its maximum is still
  // unrecorded (-1); its configured health is then already the full one.
  if (enemy->healthMax != -1) enemy->health = enemy->healthMax;
  enemy->ChangeHealth(0);
}

Routine RouteTravel::DespawnEnemy(Object* deactivatedObject, float deactivateDelay) {
  const Ref<Object> target(deactivatedObject);
  co_await Wait::ScaledSeconds(deactivateDelay);
  // Switched off, not killed: nothing is counted and no score is given.
  SwitchOff(target);
}

}  // namespace Waystrike
