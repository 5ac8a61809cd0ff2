// Fields of a rank.
#include "types/Rank.hpp"

#include "engine/ui/Sprite.hpp"

namespace Waystrike::Types {

void Rank::DescribeRecord(Engine::RecordBuilder<Rank>& record) {
  record.WAYSTRIKE_FIELD(rankScore).WAYSTRIKE_FIELD(rankIcon).WAYSTRIKE_FIELD(rankName);
}

}  // namespace Waystrike::Types
