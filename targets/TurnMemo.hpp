// An enemy's turns toward the player, made every frame: skipped while nothing they depend on
// changed, with the very rotations of a turn made afresh.
#pragma once

#include <limits>

#include "engine/scene/Object.hpp"

namespace Waystrike {

/// What an object's last turn toward a target object depended on: while the target's position,
/// the object's own transform and its parent's world pose are as they were then, the rotation
/// the turn would set is the one the object has, and it is skipped. The last look rotation is
/// kept too, reused while the direction is the same.
class TurnMemo {
 public:
  /// `turned.FaceToward(target.Position())`, without the work while nothing it depends on changed.
  void FaceToward(Engine::Object& turned, const Engine::Object& target) {
    if (!Holds(turned, target, false)) Turn(turned, target, false);
  }
  /// The same about the vertical axis alone: the forward axis toward the target seen from above.
  void FaceLevelToward(Engine::Object& turned, const Engine::Object& target) {
    if (!Holds(turned, target, true)) Turn(turned, target, true);
  }

 private:
  static Engine::ChangeVersion ParentVersion(const Engine::Object& turned) {
    return turned.Parent() != nullptr ? turned.Parent()->WorldVersion() : 0;
  }
  /// True when this memo holds the object's last turn and it has not moved since.
  bool StillAfter(const Engine::Object& turned, bool level, Engine::ChangeVersion parentVersion) const {
    return object_ == turned.SelfHandle() && level_ == level && ownVersion_ == turned.TransformVersion() &&
           parentVersion_ == parentVersion;
  }
  /// The same, and the target has not moved either. A fresh object's parents are all fresh, so
  /// any change above the target shows in its version.
  bool Holds(const Engine::Object& turned, const Engine::Object& target, bool level) const {
    return StillAfter(turned, level, ParentVersion(turned)) && target_ == target.SelfHandle() &&
           targetVersion_ == target.WorldVersion();
  }
  void Turn(Engine::Object& turned, const Engine::Object& target, bool level);

  // What the test of every turn reads comes first.
  Engine::Handle object_;  // both unset until the first turn
  Engine::Handle target_;
  Engine::ChangeVersion ownVersion_ = 0;
  Engine::ChangeVersion parentVersion_ = 0;
  Engine::ChangeVersion targetVersion_ = 0;  // while it holds, so does `point_`, unread
  bool level_ = false;
  Engine::Vector3 point_{0, 0, 0};
  // Not a number, whose look rotation is never computed: the first direction always misses.
  Engine::Vector3 direction_{std::numeric_limits<float>::quiet_NaN()};
  Engine::Quaternion look_{1, 0, 0, 0};
};

}  // namespace Waystrike
