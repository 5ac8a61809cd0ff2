// The names of the messages that components send each other and of the routines started by
// name, each declared once. Receivers register with the same constant the senders use.
#pragma once

#include "engine/registry/Name.hpp"

namespace Waystrike::Messages {

using Engine::MessageName;

inline constexpr MessageName HitObject{"HitObject"};
inline constexpr MessageName SetHitter{"SetHitter"};
inline constexpr MessageName SetBonusMultiplier{"SetBonusMultiplier"};
inline constexpr MessageName ChangeHealth{"ChangeHealth"};
inline constexpr MessageName Pickup{"Pickup"};
inline constexpr MessageName PickupWeapon{"PickupWeapon"};
inline constexpr MessageName GameOver{"GameOver"};
inline constexpr MessageName MoveToWaypoint{"MoveToWaypoint"};

}  // namespace Waystrike::Messages

namespace Waystrike::Routines {

using Engine::RoutineName;

inline constexpr RoutineName StartHiding{"StartHiding"};
inline constexpr RoutineName StopHiding{"StopHiding"};
inline constexpr RoutineName FlashObject{"FlashObject"};
inline constexpr RoutineName MoveToWaypoint{"MoveToWaypoint"};
inline constexpr RoutineName SpawnEnemy{"SpawnEnemy"};
inline constexpr RoutineName DespawnEnemy{"DespawnEnemy"};
inline constexpr RoutineName GameOver{"GameOver"};
inline constexpr RoutineName Victory{"Victory"};

}  // namespace Waystrike::Routines
