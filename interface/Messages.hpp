// The messages that components send each other, each declared once with its argument, and the
// routines started by name. Receivers register with the same constant the senders use, and both
// are checked against the declared argument when they compile.
#pragma once

#include "engine/registry/Argument.hpp"
#include "engine/registry/Name.hpp"

namespace Waystrike {
class WSKPlayer;
class WSKWaypoint;
class WSKWeapon;
}  // namespace Waystrike

namespace Waystrike::Messages {

using Engine::Message;

/// The ray that struck the receiver's collider.
inline constexpr Message<Engine::RayHit> HitObject{"HitObject"};
/// The player whose shot struck.
inline constexpr Message<WSKPlayer*> SetHitter{"SetHitter"};
inline constexpr Message<int> SetBonusMultiplier{"SetBonusMultiplier"};
/// A change of health, negative for damage. A shot's damage times an area's factor is a decimal;
/// the receivers keep whole health and take it rounded to the nearest whole number.
inline constexpr Message<float> ChangeHealth{"ChangeHealth"};
/// The player who picked the receiver (an item, or a crossroads arrow, which chooses its branch).
inline constexpr Message<WSKPlayer*> Pickup{"Pickup"};
inline constexpr Message<WSKWeapon*> PickupWeapon{"PickupWeapon"};
/// The delay in seconds before the game-over screen.
inline constexpr Message<float> GameOver{"GameOver"};
inline constexpr Message<WSKWaypoint*> MoveToWaypoint{"MoveToWaypoint"};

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
