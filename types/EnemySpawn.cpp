// Fields of the waypoint's enemy entry.
#include "types/EnemySpawn.hpp"

#include "targets/WSKEnemy.hpp"

namespace Waystrike::Types {

void EnemySpawn::DescribeRecord(Engine::RecordBuilder<EnemySpawn>& record) {
  record.Field("enemy", &EnemySpawn::enemy).Field("spawnDelay", &EnemySpawn::spawnDelay);
}

}  // namespace Waystrike::Types
