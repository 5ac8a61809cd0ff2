/*
 * Draws the route layer of the map: a view wedge at each waypoint and arrowheads towards the next
 * stops. Which stops follow, where a crossroads' arrows stand and how wide the view is come from
 * the rules code, while this code turns the answers into SVG. Directions are unit vectors in
 * picture space, where y grows downward, and sizes are in pixels, so symbols look alike at every
 * scale.
 */
#include "app/MapRoute.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "rules/PlacementRules.hpp"
#include "rules/RouteRules.hpp"
#include "core/WSKGameController.hpp"
#include "core/WSKWaypoint.hpp"
#include "core/WSKWaypointArrow.hpp"

namespace Waystrike::App {

using namespace Engine;

namespace {

// Less than the projection's margin of 40, so a wedge at the very edge of the bounds still fits in
// the picture.
constexpr float kViewRadius = 34;  // pixels
constexpr float kHead = 9;         // arrowhead length, pixels
constexpr float kPi = 3.14159265f;

/// A direction of the world's x/z plane as a unit direction of the picture.
Vector2 OnPicture(Vector3 direction) {
  const Vector2 flat{direction.x, -direction.z};
  const float length = std::hypot(flat.x, flat.y);
  // A direction straight up or down has no heading on the map; it points up the page instead of
  // dividing by zero.
  return length > 1e-6f ? flat / length : Vector2{0, -1};
}

Vector2 Turned(Vector2 v, float degrees) {
  // With y downward, positive angles turn clockwise on screen: up the page, (0, -1), turned by 90
  // degrees becomes (1, 0), to the right.
  const float a = degrees * kPi / 180;
  return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

// `along` must be a unit vector. The base lies 9 pixels behind the tip and reaches 4.5 to each
// side.
std::string Head(Vector2 tip, Vector2 along, std::string_view colour) {
  const Vector2 back = tip - along * kHead;
  const Vector2 side{-along.y * kHead / 2, along.x * kHead / 2};
  return fmt::format("<polygon points=\"{:.1f},{:.1f} {:.1f},{:.1f} {:.1f},{:.1f}\" fill=\"{}\"/>\n", tip.x, tip.y,
                     back.x + side.x, back.y + side.y, back.x - side.x, back.y - side.y, colour);
}

/// The wedge the view covers from the waypoint: its field across, widened by the free look.
std::string View(const WSKWaypoint& waypoint, float halfWide, const Projection& at) {
  const Vector2 centre = at(waypoint.GetObject().Position());
  const Vector2 forward = OnPicture(waypoint.GetObject().Forward());
  // Kept below 180 because a full turn would make the arc's two ends coincide, and SVG then draws
  // no arc.
  const float half = std::min(halfWide + waypoint.freeLook, 179.0f);
  const Vector2 left = centre + Turned(forward, -half) * kViewRadius;
  const Vector2 right = centre + Turned(forward, half) * kViewRadius;
  const Vector2 ahead = centre + forward * kViewRadius;
  // The large-arc flag is needed once the wedge spans more than 180 degrees: 40 of half field plus
  // 60 of free look is 100 each way, 200 in all. Without it the arc would take the short way
  // round.
  return fmt::format(
      "<path d=\"M {:.1f} {:.1f} L {:.1f} {:.1f} A {:.0f} {:.0f} 0 {} 1 {:.1f} {:.1f} Z\" fill=\"{}\" "
      "fill-opacity=\"0.18\" stroke=\"{}\" stroke-opacity=\"0.5\" stroke-width=\"0.8\"/>\n"
      "<line x1=\"{:.1f}\" y1=\"{:.1f}\" x2=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"{}\" stroke-width=\"1.2\"/>\n",
      centre.x, centre.y, left.x, left.y, kViewRadius, kViewRadius, half > 90 ? 1 : 0, right.x, right.y, kViewColour,
      kViewColour, centre.x, centre.y, ahead.x, ahead.y, kViewColour);
}

/// Arrowheads on the ways on, stopping short of the next waypoint's dot; and at a crossroads,
/// each arrow where the route will place it.
std::string WaysOn(const WSKWaypoint& waypoint, const WSKGameController& controller, const Projection& at) {
  std::string svg;
  const bool crossroads = Rules::OffersArrows(waypoint, controller);
  const Vector3 here = waypoint.GetObject().Position();
  for (const WSKWaypoint* next : Rules::NextStops(waypoint, controller)) {
    const Vector2 from = at(here);
    const Vector2 to = at(next->GetObject().Position());
    // Stops less than 18 pixels apart have no room for a head; this also keeps the division below
    // from meeting a zero distance.
    if (glm::distance(from, to) < 2 * kHead) continue;
    const Vector2 along = (to - from) / glm::distance(from, to);
    svg += Head(to - along * 5.0f, along, crossroads ? kBranchColour : "rgb(0,255,0)");
    if (!crossroads) continue;
    const Vector3 point = Rules::ArrowPoint(*controller.waypointArrow, here, next->GetObject().Position());
    // The tip goes half a head beyond the point, so that the arrowhead is centred on it.
    svg += Head(at(point) + along * (kHead / 2), along, kBranchColour);
  }
  return svg;
}

}  // namespace

std::string DrawRoute(const World& world, const Projection& at) {
  const Rules::LevelView level(world);
  // A level without a controller has no route to draw, and the code below dereferences it.
  if (level.controller == nullptr) return "";
  const float halfWide = Rules::ViewFrom(*level.controller).halfWide;
  std::string svg;
  for (const WSKWaypoint* waypoint : level.waypoints) svg += View(*waypoint, halfWide, at);
  // A second loop, so that no wedge covers an arrowhead.
  for (const WSKWaypoint* waypoint : level.waypoints) svg += WaysOn(*waypoint, *level.controller, at);
  return svg;
}

}  // namespace Waystrike::App
