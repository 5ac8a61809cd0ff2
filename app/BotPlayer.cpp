// One player's hands. Player 1 aims with the pointer (and moves "Mouse X"/"Mouse Y" as a mouse
// would), player 2 with its crosshair axes; both press only the buttons their player names.
#include "app/BotPlayer.hpp"

#include <algorithm>
#include <tuple>

#include "core/WSKGameController.hpp"
#include "core/WSKWaypoint.hpp"
#include "engine/ui/Button.hpp"
#include "player/WSKPlayer.hpp"
#include "player/WSKWeapon.hpp"
#include "targets/WSKHittable.hpp"

namespace Waystrike::App {

using namespace Engine;

namespace {

constexpr float kTakeCoverWithin = 0.6f;   // seconds before a projectile arrives
constexpr float kLeastCoverTime = 0.35f;   // seconds in cover before looking out again
constexpr float kReachWithin = 12;         // pixels: close enough to hold shoot over an item

bool SameOwner(const BotTarget& target, Handle owner) { return target.owner == owner; }

/// Preference among targets of one kind: the highest bonus, then the nearest to the aim.
bool Better(const BotTarget& a, const BotTarget& b, Vector2 aim) {
  return std::make_tuple(a.kind, -a.bonusMultiplier, glm::distance(a.pixel, aim)) <
         std::make_tuple(b.kind, -b.bonusMultiplier, glm::distance(b.pixel, aim));
}

bool IsShootable(BotTarget::Kind kind) { return kind == BotTarget::Kind::Enemy || kind == BotTarget::Kind::Barrel; }

}  // namespace

void BotPlayer::Act(World& world, const WSKGameController& controller, const WSKPlayer& player, const BotView& view,
                    float frameTime) {
  Input& input = world.GetInput();
  letGo_ = !tapped_.empty();
  if (letGo_) input.ReleaseButton(tapped_);
  tapped_.clear();
  if (player.isDead || controller.isGameOver) {
    input.ReleaseButton(player.shootButton);
    input.ReleaseButton(player.hideButton);
    shootHeld_ = false;
    return;
  }
  if (number_ == 1) Hide(world, controller, player, view, frameTime);
  Items(world, player, view);
  const BotTarget* target = Choose(view, player);
  const bool reacted = aim_.Reacted(frameTime);
  // With nothing in sight, an enemy off the screen's edge is looked for (free look turns the view).
  const Vector2 idle = view.offScreenEnemy ? *view.offScreenEnemy : Vector2(player.aimPosition);
  Vector2 wanted = target != nullptr ? target->pixel : idle;
  if (target != nullptr && IsShootable(target->kind)) wanted += aim_.Error();
  Steer(world, player, wanted, frameTime);
  Trigger(world, controller, player, reacted ? target : nullptr, wanted, frameTime);
}

const BotTarget* BotPlayer::Choose(const BotView& view, const WSKPlayer& player) {
  const Vector2 aim(player.aimPosition);
  const BotTarget* best = nullptr;
  const BotTarget* followed = nullptr;
  std::vector<const BotTarget*> arrows;
  for (const BotTarget& target : view.targets) {
    if (target.kind == BotTarget::Kind::Arrow) {
      arrows.push_back(&target);
      continue;
    }
    if (best == nullptr || Better(target, *best, aim)) best = &target;
    if (SameOwner(target, followed_) && (followed == nullptr || Better(target, *followed, aim))) followed = &target;
  }
  // The followed target is kept while it shows, unless something of a more urgent kind came up.
  if (followed != nullptr && followed->kind <= best->kind) return followed;
  if (arrow_ && std::find(view.arrows.begin(), view.arrows.end(), arrow_) == view.arrows.end()) {
    crossed_ = view.waypoint;  // the chosen arrow is gone: the route is on its way
    arrow_ = Handle{};
  }
  if (best == nullptr && !view.arrows.empty() && !(crossed_ == view.waypoint)) {
    // The branch is picked among all the crossroads' arrows, seen or not, so that it depends on
    // the seed alone; the bot waits for its arrow to come into sight.
    if (!arrow_) arrow_ = view.arrows[branch_ % view.arrows.size()];
    auto chosen = std::find_if(arrows.begin(), arrows.end(), [this](const BotTarget* arrow) { return arrow->owner == arrow_; });
    if (chosen != arrows.end()) best = *chosen;
  }
  if (best != nullptr && !(best->owner == followed_)) {
    followed_ = best->owner;
    aim_.Acquire();
  }
  if (best == nullptr) followed_ = Handle{};
  return best;
}

void BotPlayer::Steer(World& world, const WSKPlayer& player, Vector2 wanted, float frameTime) {
  Input& input = world.GetInput();
  const float reach = aim_.HandSpeed() * frameTime;
  if (number_ == 1) {
    // The aim is the pointer plus the recoil that has not faded yet: aim against it.
    if (pointer_.x < 0) pointer_ = Vector2(player.aimPosition);
    const Vector2 goal = wanted - Vector2(player.currentRecoil);
    const Vector2 step = goal - pointer_;
    const float length = glm::length(step);
    const Vector2 move = length > reach ? step * (reach / length) : step;
    pointer_ += move;
    input.SetPointer(pointer_);
    // A mouse that moves reports its motion: that is what hands the aim to the pointer.
    const bool first = !player.usingMouse;
    input.SetAxis("Mouse X", first && move.x == 0 ? 1e-3f : move.x);
    input.SetAxis("Mouse Y", move.y);
    return;
  }
  const float scaled = frameTime * world.GetTime().TimeScale();
  const float span = player.crosshairSpeed * scaled;
  Vector2 axes(0, 0);
  if (span > 0) {
    Vector2 step = wanted - Vector2(player.aimPosition);
    const float length = glm::length(step);
    if (length > reach) step *= reach / length;
    axes = glm::clamp(step / span, Vector2(-1, -1), Vector2(1, 1));
  }
  input.SetAxis("HorizontalPlayer2", axes.x);
  input.SetAxis("VerticalPlayer2", axes.y);
}

void BotPlayer::Trigger(World& world, const WSKGameController& controller, const WSKPlayer& player,
                        const BotTarget* target, Vector2 wanted, float frameTime) {
  Input& input = world.GetInput();
  const WSKWeapon* weapon = player.SelectedWeapon();
  auto hold = [&](bool held) {
    if (held) {
      input.PressButton(player.shootButton);
    } else {
      input.ReleaseButton(player.shootButton);
    }
    shootHeld_ = held;
  };
  if (weapon == nullptr || hidden_ > 0 || player.hidingObject) return hold(false);
  if (weapon->ammoCount < 1) {
    hold(false);
    return Reload(world, controller, player);
  }
  if (target == nullptr) return hold(false);
  const Vector2 aim = number_ == 1 ? pointer_ + Vector2(player.currentRecoil) : Vector2(player.aimPosition);
  const float off = glm::distance(aim, wanted);
  if (!IsShootable(target->kind)) return hold(off <= kReachWithin);
  // The frame about to be stepped advances the weapon's count first.
  const bool ready = weapon->fireRateCount + frameTime * world.GetTime().TimeScale() >= weapon->fireRate;
  if (off > BotAim::kSteady || !ready) return hold(weapon->autoFire && shootHeld_ && off <= BotAim::kSteady);
  if (weapon->autoFire || !shootHeld_) {
    hold(true);
    aim_.Fired();
  } else {
    hold(false);  // a single-shot weapon fires on the press: let go first
  }
}

void BotPlayer::Reload(World& world, const WSKGameController& controller, const WSKPlayer& player) {
  // A phone reads no reload key of player 2, and player 1's only for the half of the screen the
  // touch is on: there a player reloads by tapping its own reload button, shown once it is empty.
  const Ref<Button> button = player.reloadObject;
  if (!controller.isMobile || !button || !button->Clickable()) return Tap(world, player.reloadButton);
  world.PostInterfaceEvent([button] {
    if (Button* shown = button.Get()) shown->Click();
  });
}

void BotPlayer::Hide(World& world, const WSKGameController& controller, const WSKPlayer& player, const BotView& view,
                     float frameTime) {
  const WSKWaypoint* waypoint = controller.currentWaypoint.Get();
  const WSKHittable* cover = waypoint != nullptr ? waypoint->hidingObject.Get() : nullptr;
  const bool canHide = cover != nullptr && cover->GetObject().ActiveInHierarchy() && !controller.playerMoving;
  // A projectile is noticed once it has been on its way for the bot's reaction time.
  threatened_ = view.projectileArrival < kTakeCoverWithin + 1 ? threatened_ + frameTime : 0;
  const bool threat = view.projectileArrival < kTakeCoverWithin && threatened_ >= aim_.ReactionTime() * 0.5f;
  const bool wantCover = canHide && (threat || (hidden_ > 0 && hidden_ < kLeastCoverTime) ||
                                     (hidden_ > 0 && view.projectileArrival < kTakeCoverWithin));
  hidden_ = wantCover ? hidden_ + frameTime : 0;
  // With autoHide the player is in cover unless the button is held.
  if (wantCover != player.autoHide) {
    world.GetInput().PressButton(player.hideButton);
  } else {
    world.GetInput().ReleaseButton(player.hideButton);
  }
}

void BotPlayer::Items(World& world, const WSKPlayer& player, const BotView& view) {
  const int slots = static_cast<int>(player.items.size());
  const InventoryItem* selected =
      player.itemIndex >= 0 && player.itemIndex < slots ? InventoryItem::In(player.items[player.itemIndex]) : nullptr;
  const bool low = player.health <= std::max(1, player.healthMax / 3);
  const bool healing = std::any_of(player.items.begin(), player.items.end(), [](const Ref<WSKPickup>& slot) {
    const InventoryItem* item = InventoryItem::In(slot);
    return item != nullptr && item->HealthPickup() > 0;
  });
  const auto enemies = std::count_if(view.targets.begin(), view.targets.end(),
                                     [](const BotTarget& target) { return target.kind == BotTarget::Kind::Enemy; });
  if (low && healing) {
    const bool ready = selected != nullptr && selected->HealthPickup() > 0;
    return Tap(world, ready ? player.useItemButton : player.nextItemButton);
  }
  if (selected != nullptr && selected->ThrowablePickup() != nullptr && enemies >= 2) {
    return Tap(world, player.useItemButton);
  }
  // A picked-up weapon with bullets left beats the default one.
  const bool better = player.weaponIndex == 0 && player.weapons.size() > 1 &&
                      std::any_of(player.weapons.begin() + 1, player.weapons.end(), [](const Ref<WSKWeapon>& slot) {
                        const WSKWeapon* weapon = slot.Get();
                        return weapon != nullptr && weapon->ammoCount > 0;
                      });
  if (better) Tap(world, player.nextWeaponButton);
}

void BotPlayer::Tap(World& world, const std::string& button) {
  if (letGo_ || !tapped_.empty() || button.empty()) return;
  world.GetInput().PressButton(button);
  tapped_ = button;
}

}  // namespace Waystrike::App
