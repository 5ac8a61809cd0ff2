// A row of interface icons that shows a count (hearts for health, bullets for ammunition): the
// icons below the count look whole, the others spent. A clip may play as an icon turns; the look
// is set whatever the clip does, so the row shows the count even when no clip plays.
#pragma once

#include <string_view>

namespace Waystrike::Engine {
class Object;
class World;
}  // namespace Waystrike::Engine

namespace Waystrike::IconRow {

/// The alpha of a spent icon, as the demo's clips end; a whole icon has 1.
inline constexpr float kSpentAlpha = 0.2f;
/// The names of the icon inside each slot of a player's health and ammunition grids.
inline constexpr std::string_view kHealthIcon = "HealthIcon";
inline constexpr std::string_view kAmmoIcon = "AmmoIcon";

/// Child `k` of a grid, or null.
Engine::Object* Slot(const Engine::Object* grid, int k);
/// The `icon` child of slot `k`, or null.
Engine::Object* Icon(const Engine::Object* grid, std::string_view icon, int k);
/// Icons `first`..`last`-1 turn whole or spent: a clip still playing on one is run to its end
/// (it was heading the other way), then the icon's image takes the look.
void Turn(const Engine::Object* grid, std::string_view icon, int first, int last, bool whole);
/// Adds a copy of `icon` to `grid` with the world position and scale of `icon`, which shares
/// the grid as its parent: grids grow by copies of their first slot.
void AddCopy(Engine::World& world, const Engine::Object& icon, Engine::Object* grid);
/// Plays the named clip on icon `k`, when it has a clip player.
void Play(const Engine::Object* grid, std::string_view icon, int k, std::string_view clip);

}  // namespace Waystrike::IconRow
