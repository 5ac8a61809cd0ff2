// One weapon and the model shown in the player's hand while it is selected.
#pragma once

#include <string_view>

#include "engine/base/Ref.hpp"
#include "engine/registry/Registry.hpp"

namespace Waystrike::Engine {
class Object;
}

WAYSTRIKE_DECLARE_COMPONENT(Waystrike, WSKWeapon)

namespace Waystrike::Types {

struct HeldModel {
  static constexpr std::string_view kTypeName = "HeldModel";
  using Self = HeldModel;
  static void DescribeRecord(Engine::RecordBuilder<HeldModel>& record);

  Engine::Ref<WSKWeapon> weapon;  ///< the designer's weapon, as the player's slots name it
  Engine::Ref<Engine::Object> model;
};

}  // namespace Waystrike::Types
