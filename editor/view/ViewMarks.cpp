/*
 * Builds the editor's overlay as one Marks value that is handed back to the caller. EditorMarks
 * starts from what MarksRenderer collects from the world, then appends the waypoint views, the
 * path points and finally the selection box. No state is kept between calls, so the list is built
 * anew from the world and the given view.
 */
#include "editor/view/ViewMarks.hpp"

#include <cmath>

#include "core/WSKWaypoint.hpp"
#include "editor/view/ScenePicking.hpp"
#include "engine/desktop/MarksRenderer.hpp"
#include "targets/WSKEnemyPath.hpp"

namespace Waystrike::Editor {

using namespace Engine;

namespace {

constexpr Color kView{1, 1, 1, 0.9f};
constexpr Color kFreeLook{1, 0.92f, 0.016f, 0.5f};
constexpr Color kSelection{1, 0.6f, 0.1f, 1};
constexpr float kPathPointRadius = 0.25f;

/// A pyramid from `eye` along `turn`, `halfX` and `halfY` degrees to each side.
void Frustum(Marks& marks, Vector3 eye, Quaternion turn, float halfX, float halfY) {
  // Capped at 89 degrees because free look can push the half angle to 90 or more, where the
  // tangent blows up and then turns negative, flipping the pyramid. At 45 degrees the half width
  // equals kViewLength, 3 units.
  const float x = std::tan(glm::radians(std::min(halfX, 89.0f))) * kViewLength;
  const float y = std::tan(glm::radians(std::min(halfY, 89.0f))) * kViewLength;
  Vector3 corners[4];
  // The signs run around the rectangle, so each corner and the next, wrapping from 3 to 0, share
  // an edge and not a diagonal.
  const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (int i = 0; i < 4; ++i) corners[i] = eye + turn * Vector3(signs[i][0] * x, signs[i][1] * y, kViewLength);
  for (int i = 0; i < 4; ++i) {
    marks.Line(eye, corners[i]);
    marks.Line(corners[i], corners[(i + 1) % 4]);
  }
}

void WaypointView(Marks& marks, const WSKWaypoint& waypoint, ViewShape view) {
  const Object& object = waypoint.GetObject();
  const float halfY = view.fieldOfView * 0.5f;
  // The aspect scales the tangent, not the angle: 60 degrees at 16:9 gives halfY 30 and halfX
  // about 45.7, not 53.3.
  const float halfX = glm::degrees(std::atan(std::tan(glm::radians(halfY)) * view.aspect));
  marks.SetColor(MarkColors::kGreen);
  marks.WireSphere(object.Position(), WaypointRadius(view.eye, object.Position()));
  marks.SetColor(kView);
  Frustum(marks, object.Position(), object.Rotation(), halfX, halfY);
  marks.Line(object.Position(), object.Position() + object.Forward() * (kViewLength * 1.5f));
  if (waypoint.freeLook > 0) {
    marks.SetColor(kFreeLook);
    Frustum(marks, object.Position(), object.Rotation(), halfX + waypoint.freeLook, halfY + waypoint.freeLook);
  }
}

/// Each point an enemy walks to, as a small ball on its path's line.
void PathPoints(Marks& marks, const WSKEnemyPath& path) {
  marks.SetColor(MarkColors::kMagenta);
  for (const Ref<Object>& point : path.pathPoints) {
    // A reference that resolves to no object is skipped.
    if (const Object* at = point.Get()) marks.WireSphere(at->Position(), kPathPointRadius);
  }
}

}  // namespace

Marks EditorMarks(const World& world, ViewShape view, const Object* selected) {
  Marks marks = MarksRenderer::Collect(world);
  for (const WSKWaypoint* waypoint : world.FindAllInHierarchy<WSKWaypoint>()) WaypointView(marks, *waypoint, view);
  for (const WSKEnemyPath* path : world.FindAllInHierarchy<WSKEnemyPath>()) PathPoints(marks, *path);
  if (selected != nullptr) {
    const Bounds box = BoundsOf(*selected);
    marks.SetColor(kSelection);
    // Each side is at least 0.3 units, so an object with nothing but a position still gets a
    // visible box.
    marks.WireBox(box.Centre(), glm::max(box.max - box.min, Vector3(0.3f)));
  }
  return marks;
}

}  // namespace Waystrike::Editor
