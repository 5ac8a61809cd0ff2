// Ties one collider of a destroyable to a damage factor, an effect and a kill-bonus factor.
#pragma once

#include <string_view>

#include "engine/base/Ref.hpp"
#include "engine/registry/Registry.hpp"

namespace Waystrike::Engine {
class Collider;
class Object;
}  // namespace Waystrike::Engine

namespace Waystrike::Types {

struct DamageArea {
  static constexpr std::string_view kTypeName = "DamageArea";
  using Self = DamageArea;
  static void DescribeRecord(Engine::RecordBuilder<DamageArea>& record);

  Engine::Ref<Engine::Collider> hitArea;
  float damageMultiplier = 1;
  Engine::Ref<Engine::Object> damageEffect;  ///< template copied at the hit point
  int bonusMultiplier = 1;
};

}  // namespace Waystrike::Types
