// What the level maker points at: the object whose renderer or collider a ray through the view
// strikes first, and the box an object and its children fill (to frame it, and to draw it
// selected). Renderers count as their unit shape scaled by the object; colliders, triggers too,
// as their own shape; waypoints as their ball. Switched-off objects are neither struck nor counted.
#pragma once

#include <optional>

#include "editor/view/FreeCamera.hpp"
#include "engine/physics/Physics.hpp"

namespace Waystrike::Editor {

/// The ball a waypoint is drawn as, and clicked by: 0.4 units, or more far from the eye, so that
/// it stays big enough on the screen to click.
float WaypointRadius(Engine::Vector3 eye, Engine::Vector3 waypoint);

struct Pick {
  Engine::Object* object = nullptr;
  float distance = 0;
  Engine::Vector3 point{0, 0, 0};
};

/// The nearest object struck by `ray`, or nothing.
std::optional<Pick> PickObject(const Engine::World& world, const Engine::Ray& ray);
/// The world box of the object's (and its children's) renderers and colliders; its position alone
/// when it has none.
Bounds BoundsOf(const Engine::Object& object);
/// The nearest solid surface straight below `point` (colliders that are not triggers, and
/// renderers), or nothing.
std::optional<Engine::Vector3> GroundBelow(const Engine::World& world, Engine::Vector3 point, const Engine::Object* skip);

}  // namespace Waystrike::Editor
