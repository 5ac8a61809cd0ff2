// One enemy of a waypoint and how long after arrival it appears.
#pragma once

#include <string_view>

#include "engine/base/Ref.hpp"
#include "engine/registry/Registry.hpp"

WAYSTRIKE_DECLARE_COMPONENT(Waystrike, WSKEnemy)

namespace Waystrike::Types {

struct EnemySpawn {
  static constexpr std::string_view kTypeName = "EnemySpawn";
  using Self = EnemySpawn;
  static void DescribeRecord(Engine::RecordBuilder<EnemySpawn>& record);

  Engine::Ref<WSKEnemy> enemy;
  float spawnDelay = 0;  ///< seconds after arrival
};

}  // namespace Waystrike::Types
