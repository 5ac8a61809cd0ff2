// The bot's eyes: everything is read from the scene as it is drawn, and only what a shot through
// that pixel would strike first counts as seen.
#include "app/BotSight.hpp"

#include <algorithm>
#include <cmath>

#include "core/WSKGameController.hpp"
#include "core/WSKWaypoint.hpp"
#include "core/WSKWaypointArrow.hpp"
#include "engine/physics/Camera.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "items/WSKPickup.hpp"
#include "player/WSKPlayer.hpp"
#include "targets/WSKEnemy.hpp"
#include "targets/WSKProjectile.hpp"

namespace Waystrike::App {

using namespace Engine;

namespace {

constexpr float kSightRange = 10000;

class Eyes {
 public:
  Eyes(World& world, const Camera& camera) : world_(world), camera_(camera) {}

  /// The pixel where `point` shows, with its depth; a point behind the camera has a negative one.
  Vector3 Project(Vector3 point) const { return camera_.WorldToScreenPoint(point); }
  bool OnScreen(Vector3 screen) const {
    const Vector2 size = world_.ScreenSize();
    return screen.z > camera_.near && screen.x >= 0 && screen.y >= 0 && screen.x <= size.x && screen.y <= size.y;
  }
  Vector2 ScreenSize() const { return world_.ScreenSize(); }

  /// Adds the target when the ray through the collider's centre strikes `accepted` first.
  template <class Accept>
  void Look(const Collider& collider, BotTarget target, Accept accepted, BotView& view) {
    if (!collider.InWorld()) return;
    const Vector3 centre = collider.GetObject().TransformPoint(collider.center);
    const Vector3 screen = Project(centre);
    if (!OnScreen(screen)) return;
    const std::optional<RayHit> hit =
        world_.Extension<Physics>().Raycast(camera_.ScreenPointToRay(Vector2(screen)), kSightRange);
    if (!hit || hit->collider == nullptr || !accepted(*hit->collider)) return;
    target.pixel = Vector2(screen);
    target.depth = screen.z;
    view.targets.push_back(target);
  }

 private:
  World& world_;
  const Camera& camera_;
};

/// The collider on the object or below it, for pickups and arrows.
const Collider* ColliderOf(const Object& object) { return object.GetComponentInChildren<Collider>(); }

bool Within(const Collider& struck, const Object& owner) {
  const Object& object = struck.GetObject();
  return &object == &owner || object.IsChildOf(owner);
}

/// The screen's edge toward an enemy in front of the camera but outside the picture.
void NoteOffScreen(const Eyes& eyes, const Object& enemy, BotView& view) {
  const Vector3 screen = eyes.Project(enemy.Position());
  if (view.offScreenEnemy || screen.z <= 0 || eyes.OnScreen(screen)) return;
  view.offScreenEnemy = glm::clamp(Vector2(screen), Vector2(1, 1), eyes.ScreenSize() - Vector2(1, 1));
}

void SeeEnemiesAndBarrels(World& world, Eyes& eyes, bool freeLook, BotView& view) {
  for (WSKDestroyable* destroyable : world.FindAll<WSKDestroyable>()) {
    if (destroyable->isDead) continue;
    const bool enemy = dynamic_cast<const WSKEnemy*>(destroyable) != nullptr;
    if (enemy && freeLook) NoteOffScreen(eyes, destroyable->GetObject(), view);
    for (const Types::DamageArea& area : destroyable->damageAreas) {
      const Collider* collider = area.hitArea.Get();
      if (collider == nullptr) continue;
      BotTarget target;
      target.kind = enemy ? BotTarget::Kind::Enemy : BotTarget::Kind::Barrel;
      target.bonusMultiplier = area.bonusMultiplier;
      target.owner = destroyable->GetObject().SelfHandle();
      eyes.Look(*collider, target, [collider](const Collider& struck) { return &struck == collider; }, view);
    }
  }
}

template <class T, class Wanted>
void SeeTaken(World& world, Eyes& eyes, BotTarget::Kind kind, Wanted wanted, BotView& view) {
  for (T* item : world.FindAll<T>()) {
    if (item->isPickedup || !wanted(*item)) continue;
    const Object& owner = item->GetObject();
    const Collider* collider = ColliderOf(owner);
    if (collider == nullptr) continue;
    BotTarget target;
    target.kind = kind;
    target.owner = owner.SelfHandle();
    eyes.Look(*collider, target, [&owner](const Collider& struck) { return Within(struck, owner); }, view);
  }
}

/// Every leading arrow, seen or not, ordered from the view's left to its right.
template <class Wanted>
void ListArrows(World& world, const Object& camera, Wanted wanted, BotView& view) {
  std::vector<std::pair<float, Handle>> bearings;
  for (WSKWaypointArrow* arrow : world.FindAll<WSKWaypointArrow>()) {
    const Collider* collider = ColliderOf(arrow->GetObject());
    if (arrow->isPickedup || !wanted(*arrow) || collider == nullptr) continue;
    const Vector3 local = camera.InverseTransformPoint(collider->GetObject().TransformPoint(collider->center));
    bearings.emplace_back(std::atan2(local.x, local.z), arrow->GetObject().SelfHandle());
  }
  std::sort(bearings.begin(), bearings.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [bearing, arrow] : bearings) view.arrows.push_back(arrow);
}

float ProjectileArrival(World& world, const WSKPlayer& player) {
  float arrival = std::numeric_limits<float>::infinity();
  const Object* head = player.playerHead.Get();
  const Vector3 aim = head != nullptr ? head->Position() : player.GetObject().Position();
  for (const WSKProjectile* projectile : world.FindAll<WSKProjectile>()) {
    if (projectile->currentTarget.Get() != &player.GetObject() || projectile->speed <= 0) continue;
    const float distance = glm::distance(projectile->GetObject().Position(), aim) - projectile->hitArea;
    arrival = std::min(arrival, std::max(0.0f, distance) / projectile->speed);
  }
  return arrival;
}

}  // namespace

BotView LookAround(World& world, const WSKGameController& controller) {
  BotView view;
  const Camera* camera = Camera::Main(world);
  if (camera == nullptr) return view;
  Eyes eyes(world, *camera);
  const WSKWaypoint* here = controller.currentWaypoint.Get();
  // Only one player turns the view, and only where the waypoint lets it look around.
  const bool freeLook = here != nullptr && here->freeLook > 0 && !here->lookAtEnemies && !controller.player2Object;
  SeeEnemiesAndBarrels(world, eyes, freeLook, view);
  SeeTaken<WSKPickup>(world, eyes, BotTarget::Kind::Pickup, [](const WSKPickup&) { return true; }, view);
  // Only the arrows of the crossroads the route stands at lead anywhere.
  auto leadsOn = [here](const WSKWaypointArrow& arrow) {
    return here != nullptr && std::any_of(here->nextWaypoint.begin(), here->nextWaypoint.end(),
                                          [&arrow](const Ref<WSKWaypoint>& next) { return next == arrow.targetWaypoint; });
  };
  SeeTaken<WSKWaypointArrow>(world, eyes, BotTarget::Kind::Arrow, leadsOn, view);
  ListArrows(world, camera->GetObject(), leadsOn, view);
  if (here != nullptr) view.waypoint = here->GetObject().SelfHandle();
  if (const WSKPlayer* player = controller.playerObject.Get()) view.projectileArrival = ProjectileArrival(world, *player);
  return view;
}

}  // namespace Waystrike::App
