// The stress frame on flat arrays: turn every attacker, run its attack clock, launch, fly and
// retire projectiles, and cast eight pellets through Bullet.
#include "bench/support/StressFloor.hpp"

#include <btBulletCollisionCommon.h>

namespace Waystrike::Bench {

using namespace Waystrike::Engine;
using W = StressWork;

namespace {

// Rotation whose z axis points along `forward`, with y kept as near to world up as possible.
// `forward` must be neither zero nor vertical, or a normalised vector has no length. For (0, 0,
// -2), z is (0, 0, -1), x is (-1, 0, 0) and y is (0, 1, 0).
Quaternion Look(Vector3 forward) {
  const Vector3 z = glm::normalize(forward);
  const Vector3 x = glm::normalize(glm::cross(Vector3(0, 1, 0), z));
  return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

}  // namespace

// Order of the members matters: the world holds pointers to the three above it, so they must be
// built before it and destroyed after it.
struct StressFloor::Bullet {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &configuration};
  // Bullet takes the height between the centres of the end caps: 2 - 2 × 0.5 = 1.
  btCapsuleShape capsule{W::kRadius, W::kHeight - 2 * W::kRadius};
  std::vector<btCollisionObject> objects;
};

StressFloor::StressFloor(const StressWork& work) : work_(work), bullet_(std::make_unique<Bullet>()) {
  std::uniform_real_distribution<float> delay(W::kMinDelay, W::kMaxDelay);
  // Sized once before the loop, because the world keeps the address of each object and a later
  // reallocation would leave it dangling.
  bullet_->objects.resize(static_cast<std::size_t>(work.attackers));
  for (int i = 0; i < work.attackers; ++i) {
    const GridPlace place = PlaceOf(i);
    const Vector3 position(place.x, 0, place.z);
    // An `attackTime` of -1 means no attack is playing. The first delay is random, so the
    // attackers do not fire in step.
    attackers_.push_back({position, Math::Identity(), Math::Identity(), position, delay(random_), -1, 1e9f});
    btCollisionObject& object = bullet_->objects[static_cast<std::size_t>(i)];
    object.setCollisionShape(&bullet_->capsule);
    // The centre is at half the capsule's height, so it stands on the ground.
    object.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(place.x, 1, place.z)));
    // Carries the index into `attackers_` that `CastPellet` returns.
    object.setUserIndex(i);
    bullet_->world.addCollisionObject(&object);
  }
  // Once is enough: the capsules never move.
  bullet_->world.updateAabbs();
  // A projectile lives 4 s and an attacker fires at most about every 0.5 s, so about 8 each are in
  // flight at most and steady frames need not grow the vector.
  projectiles_.reserve(static_cast<std::size_t>(work.attackers) * 8);
}

StressFloor::~StressFloor() {
  // The objects are destroyed before the world, as they are declared after it, so they leave it
  // first.
  for (btCollisionObject& object : bullet_->objects) bullet_->world.removeCollisionObject(&object);
}

// The muzzle is placed before `Attack` launches from it, and `Fly` comes last, so a new projectile
// already moves in its first frame.
void StressFloor::Frame() {
  Shoot();
  for (Attacker& attacker : attackers_) {
    Vector3 flat = player_ - attacker.position;
    // Only the heading counts for the body, so it stays upright; the head below may tilt.
    flat.y = 0;
    attacker.body = Look(flat);
    const Vector3 headPosition = attacker.position + Vector3(0, W::kHeadHeight, 0);
    attacker.head = Look(head_ - headPosition);
    attacker.muzzle = headPosition + attacker.head * Vector3(0, 0, 0.6f);
    if (work_.attacks) Attack(attacker);
  }
  Fly();
}

void StressFloor::Attack(Attacker& attacker) {
  if (attacker.attackTime >= 0) {
    const float before = attacker.attackTime;
    attacker.attackTime += W::kFrameTime;
    // True only in the frame that crosses the event's time, so each attack fires once however the
    // steps fall.
    if (before < W::kAttackEvent && attacker.attackTime >= W::kAttackEvent) {
      const Quaternion aim = Look(head_ - attacker.muzzle);
      const float speed = std::uniform_real_distribution<float>(W::kProjectileSpeed, W::kProjectileSpeed)(random_);
      projectiles_.push_back({attacker.muzzle, aim, speed, W::kThrowUpwards, 0});
    }
    if (attacker.attackTime >= W::kAttackLength) attacker.attackTime = -1;
  }
  // The delay also runs during the attack, so it measures from start to start: with 0.5 s and a
  // 0.3 s attack, 0.2 s pass between them.
  attacker.delay -= W::kFrameTime;
  if (attacker.delay <= 0 && attacker.attackTime < 0) {
    attacker.attackTime = 0;
    attacker.delay = std::uniform_real_distribution<float>(W::kMinDelay, W::kMaxDelay)(random_);
  }
}

void StressFloor::Fly() {
  // Change of upward speed per frame: -9.81 × 0.2 / 60, about -0.033. A launch at 1 stops rising
  // after some 31 frames.
  const float fall = -9.81f * W::kGravityModifier * W::kFrameTime;
  for (std::size_t i = 0; i < projectiles_.size();) {
    Projectile& shot = projectiles_[i];
    // The kit's own axes, so that the two differ in how they keep their data, not in arithmetic.
    shot.position += Math::Forward(shot.rotation) * (shot.speed * W::kFrameTime);
    shot.position += Math::Up(shot.rotation) * (shot.throwUpwards * W::kFrameTime);
    shot.throwUpwards += fall;
    shot.age += W::kFrameTime;
    const bool strikes =
        glm::distance(shot.position, player_) < W::kHitArea || glm::distance(shot.position, head_) < W::kHitArea;
    if (strikes || shot.age >= W::kProjectileLife) {
      // The last projectile fills the gap, so removal costs the same at any place but order is
      // lost. `i` stays put, because the one moved here has yet to fly.
      shot = projectiles_.back();
      projectiles_.pop_back();
    } else {
      ++i;
    }
  }
}

void StressFloor::Shoot() {
  std::uniform_real_distribution<float> spread(-W::kSpread, W::kSpread);
  for (int pellet = 0; pellet < W::kPellets; ++pellet) {
    const float a = spread(random_);
    const float b = spread(random_);
    const Vector3 direction = glm::normalize(Vector3(0, a, 1 + b));
    const int struck = CastPellet(head_, direction, W::kHitRange);
    if (struck >= 0) {
      attackers_[static_cast<std::size_t>(struck)].health -= 1;
      ++hits_;
    }
  }
}

int StressFloor::CastPellet(Vector3 origin, Vector3 direction, float reach) {
  const btVector3 from(origin.x, origin.y, origin.z);
  // `reach` is a distance only if `direction` has unit length.
  const Vector3 end = origin + direction * reach;
  const btVector3 to(end.x, end.y, end.z);
  btCollisionWorld::ClosestRayResultCallback result(from, to);
  bullet_->world.rayTest(from, to, result);
  return result.hasHit() ? result.m_collisionObject->getUserIndex() : -1;
}

}  // namespace Waystrike::Bench
