// A final-score threshold and the icon and name shown for reaching it.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/Asset.hpp"
#include "engine/registry/Registry.hpp"

namespace Waystrike::Engine {
class Sprite;
}

namespace Waystrike::Types {

struct Rank {
  static constexpr std::string_view kTypeName = "Rank";
  using Self = Rank;
  static void DescribeRecord(Engine::RecordBuilder<Rank>& record);

  float rankScore = 0;
  Engine::AssetRef<Engine::Sprite> rankIcon;
  std::string rankName;  ///< shown beside the icon ("GOLD"); "" shows none
};

}  // namespace Waystrike::Types
