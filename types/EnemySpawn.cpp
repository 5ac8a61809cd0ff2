// Fields of the waypoint's enemy entry.
#include "types/EnemySpawn.hpp"

namespace Waystrike::Types {

void EnemySpawn::DescribeRecord(Engine::RecordBuilder<EnemySpawn>& record) {
  record.WAYSTRIKE_FIELD(enemy).WAYSTRIKE_FIELD(spawnDelay);
}

}  // namespace Waystrike::Types
