// The floor of the stress work: the same frame written plainly on flat arrays of structs, with
// Bullet's collision world for the pellet rays. What the kit's components cost is measured
// against it.
#pragma once

#include <memory>
#include <random>
#include <vector>

#include "bench/support/StressWork.hpp"
#include "engine/math/Math.hpp"

namespace Waystrike::Bench {

class StressFloor {
 public:
  explicit StressFloor(const StressWork& work);
  ~StressFloor();
  StressFloor(const StressFloor&) = delete;
  StressFloor& operator=(const StressFloor&) = delete;

  void Frame();
  /// The first attacker's capsule along the ray within `reach`, as an index, or -1.
  int CastPellet(Engine::Vector3 origin, Engine::Vector3 direction, float reach);
  std::size_t Projectiles() const { return projectiles_.size(); }

 private:
  struct Attacker {
    Engine::Vector3 position;
    Engine::Quaternion body, head;
    Engine::Vector3 muzzle;  // world position
    float delay;
    float attackTime;  // playing the attack while >= 0
    float health;
  };
  struct Projectile {
    Engine::Vector3 position;
    Engine::Quaternion rotation;
    float speed, throwUpwards, age;
  };
  struct Bullet;

  void Shoot();
  void Attack(Attacker& attacker);
  void Fly();

  StressWork work_;
  std::vector<Attacker> attackers_;
  std::vector<Projectile> projectiles_;
  std::unique_ptr<Bullet> bullet_;
  std::mt19937 random_{1};
  Engine::Vector3 player_{0, 0, 0};
  Engine::Vector3 head_{0, StressWork::kHeadHeight, 0};
  long hits_ = 0;
};

}  // namespace Waystrike::Bench
