// The pick-up ray: while a player holds the shoot input, the item or crossroads arrow under the
// player's aim point is told that this player picks it.
#pragma once

namespace Waystrike {

class WSKGameController;
class WSKPlayer;

/// Casts the ray from the main camera through `player`'s aim point, up to 1000 units. When the
/// struck collider's own object (not one above it) carries a `WSKPickup` or a
/// `WSKWaypointArrow`, "Pickup" goes upwards from there with the player. Nothing is picked
/// while the game is paused or by a dead player.
void PickUpAtAim(const WSKGameController& controller, WSKPlayer* player);

}  // namespace Waystrike
