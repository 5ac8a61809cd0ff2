// The route over the map: each waypoint's view (its direction, the field of view and its free
// look), an arrowhead on every way on, and the crossroads arrows where they will stand.
#pragma once

#include <string>

#include "app/MapPicture.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike::App {

inline constexpr std::string_view kViewColour = "rgb(255,235,120)";
inline constexpr std::string_view kBranchColour = "rgb(255,150,40)";

/// The SVG of the route of the world's game controller; "" for a world without one.
std::string DrawRoute(const Engine::World& world, const Projection& at);

}  // namespace Waystrike::App
