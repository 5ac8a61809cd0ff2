// Fields of a rank.
#include "types/Rank.hpp"

#include "engine/ui/Sprite.hpp"

namespace Waystrike::Types {

void Rank::DescribeRecord(Engine::RecordBuilder<Rank>& record) {
  record.Field("rankScore", &Rank::rankScore).Field("rankIcon", &Rank::rankIcon);
}

}  // namespace Waystrike::Types
