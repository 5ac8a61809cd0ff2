// Shots and the pick-up ray.
#include "core/Shooting.hpp"

namespace Waystrike {

void Shooting::Shoot(WSKPlayer* player) { (void)player; }

void Shooting::PickUpItem(WSKPlayer* player) { (void)player; }

}  // namespace Waystrike
