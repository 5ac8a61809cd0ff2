// What the editor draws over the level: the marks the level's components draw (route links,
// enemy and pickup links, paths, flier boxes), each path's points, each waypoint's view as the
// player sees it from there (a frustum of the level camera's field of view and the screen's
// shape, and a wider one as far as its free look lets the view turn), and the selection's box.
#pragma once

#include "engine/scene/Marks.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike::Editor {

/// Units the view frustums reach out from their waypoints.
inline constexpr float kViewLength = 3;

struct ViewShape {
  float fieldOfView = 60;  ///< vertical, degrees
  float aspect = 16.0f / 9.0f;
  Engine::Vector3 eye{0, 0, 0};  ///< where the editor looks from
};

/// Every mark of the level, its waypoints' views, and a box around `selected` (when set).
Engine::Marks EditorMarks(const Engine::World& world, ViewShape view, const Engine::Object* selected);

}  // namespace Waystrike::Editor
