/*
 * Draws the handles, finds the one under the pointer by its distance in pixels, and turns pointer
 * positions into a move or a turn about one world axis. Begin stores the axis, the origin and
 * where the pointer started; MovedTo and Turn compare the present pointer with that start, so
 * their results cover the whole drag and do not build up from call to call. Both index by axis_,
 * so they may be called only between a successful Begin and End.
 */
#include "editor/view/Gizmo.hpp"

#include <cmath>
#include <numbers>

#include "engine/scene/Object.hpp"

namespace Waystrike::Editor {

using namespace Engine;

namespace {

constexpr int kRingSegments = 48;
/// Handles reach this share of their distance from the camera.
constexpr float kSize = 0.22f;
constexpr Color kAxisColors[3] = {{0.95f, 0.2f, 0.2f, 1}, {0.2f, 0.9f, 0.2f, 1}, {0.3f, 0.4f, 1, 1}};
constexpr Color kHeld{1, 0.95f, 0.2f, 1};

Vector3 AxisOf(int axis) {
  Vector3 direction(0);
  direction[axis] = 1;
  return direction;
}

// The length grows with distance to keep its size on the screen: 2.2 units at 10 units away.
// Nearer than about 0.9 units the floor of 0.2 holds.
float HandleLength(const Camera& camera, Vector3 origin) {
  return std::max(0.2f, glm::distance(camera.GetObject().Position(), origin) * kSize);
}

/// Points of the ring about `axis`.
Vector3 RingPoint(Vector3 origin, int axis, float radius, int segment) {
  // Axis 0 runs from y towards z, axis 1 from z towards x, axis 2 from x towards y. Segment 48
  // lands on segment 0 again, which closes the ring.
  const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(segment) / kRingSegments;
  return origin + radius * (std::cos(angle) * AxisOf((axis + 1) % 3) + std::sin(angle) * AxisOf((axis + 2) % 3));
}

/// Pixels from `point` to the segment's picture, or a large number when it is behind the camera.
float ScreenDistance(const Camera& camera, Vector2 point, Vector3 from, Vector3 to) {
  const Vector3 a = camera.WorldToScreenPoint(from), b = camera.WorldToScreenPoint(to);
  if (a.z <= 0 || b.z <= 0) return 1e30f;
  const Vector2 ab = Vector2(b) - Vector2(a);
  // t is the place on the segment nearest the pointer, held to its ends. A segment seen end on has
  // no length on the screen, so its first point stands for it.
  const float t = glm::dot(ab, ab) > 0 ? std::clamp(glm::dot(point - Vector2(a), ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0;
  return glm::distance(point, Vector2(a) + ab * t);
}

float Snap(float value, float step) { return step > 0 ? std::round(value / step) * step : value; }

}  // namespace

int Gizmo::HandleAt(const Camera& camera, Vector3 origin, Vector2 pointer) const {
  const float length = HandleLength(camera, origin);
  int best = -1;
  float nearest = kGrip;
  for (int axis = 0; axis < 3; ++axis) {
    float distance = 1e30f;
    if (mode_ == GizmoMode::Move) {
      distance = ScreenDistance(camera, pointer, origin, origin + AxisOf(axis) * length);
    } else {
      for (int segment = 0; segment < kRingSegments; ++segment) {
        distance = std::min(distance, ScreenDistance(camera, pointer, RingPoint(origin, axis, length, segment),
                                                     RingPoint(origin, axis, length, segment + 1)));
      }
    }
    // As nearest starts at kGrip, a handle 9 pixels away or more is not taken; of two equally
    // near, the lower axis wins.
    if (distance < nearest) {
      nearest = distance;
      best = axis;
    }
  }
  return best;
}

void Gizmo::AddMarks(Marks& marks, const Camera& camera, Vector3 origin, Vector2 pointer) const {
  const float length = HandleLength(camera, origin);
  // During a drag the held axis stays lit, wherever the pointer goes.
  const int lit = Dragging() ? axis_ : HandleAt(camera, origin, pointer);
  for (int axis = 0; axis < 3; ++axis) {
    marks.SetColor(axis == lit ? kHeld : kAxisColors[axis]);
    if (mode_ == GizmoMode::Move) {
      const Vector3 tip = origin + AxisOf(axis) * length;
      marks.Line(origin, tip);
      // The arrow's head: two short strokes back from the tip.
      const Vector3 side = AxisOf((axis + 1) % 3) * (length * 0.08f);
      marks.Line(tip, tip - AxisOf(axis) * (length * 0.2f) + side);
      marks.Line(tip, tip - AxisOf(axis) * (length * 0.2f) - side);
    } else {
      for (int segment = 0; segment < kRingSegments; ++segment) {
        marks.Line(RingPoint(origin, axis, length, segment), RingPoint(origin, axis, length, segment + 1));
      }
    }
  }
}

bool Gizmo::Begin(const Camera& camera, Vector3 origin, Vector2 pointer) {
  axis_ = HandleAt(camera, origin, pointer);
  if (axis_ < 0) return false;
  // AlongAxis and InPlane read axis_ and origin_, so both are set before the calls.
  origin_ = origin;
  startAlong_ = AlongAxis(camera, pointer);
  if (!InPlane(camera, pointer, startDirection_)) startDirection_ = AxisOf((axis_ + 1) % 3);
  return true;
}

float Gizmo::AlongAxis(const Camera& camera, Vector2 pointer) const {
  const Ray ray = camera.ScreenPointToRay(pointer);
  const Vector3 axis = AxisOf(axis_);
  // The nearest points of two lines: origin_ + axis·s and ray.origin + ray.direction·t.
  const Vector3 between = origin_ - ray.origin;
  // The formula needs unit directions. For the x axis through zero and a ray from (3, 0, -5) along
  // z: b = 0, d = -3, the denominator is 1 and the result 3.
  const float b = glm::dot(axis, ray.direction);
  const float d = glm::dot(axis, between), e = glm::dot(ray.direction, between);
  const float denominator = 1 - b * b;
  if (denominator < 1e-6f) return startAlong_;  // looking along the axis: it cannot be dragged
  return (b * e - d) / denominator;
}

bool Gizmo::InPlane(const Camera& camera, Vector2 pointer, Vector3& direction) const {
  const Ray ray = camera.ScreenPointToRay(pointer);
  const Vector3 normal = AxisOf(axis_);
  const float facing = glm::dot(ray.direction, normal);
  if (std::abs(facing) < 1e-4f) return false;
  const float t = glm::dot(origin_ - ray.origin, normal) / facing;
  // The plane lies behind the ray's start; `direction` is left as it was on every false return.
  if (t <= 0) return false;
  const Vector3 offset = ray.origin + ray.direction * t - origin_;
  if (glm::length(offset) < 1e-4f) return false;
  direction = glm::normalize(offset);
  return true;
}

Vector3 Gizmo::MovedTo(const Camera& camera, Vector2 pointer, float grid) const {
  Vector3 moved = origin_;
  // The coordinate is snapped, not the distance moved: from 1.3, a drag of 0.5 on a grid of 0.5
  // gives 2, not 1.8.
  moved[axis_] = Snap(origin_[axis_] + AlongAxis(camera, pointer) - startAlong_, grid);
  return moved;
}

Quaternion Gizmo::Turn(const Camera& camera, Vector2 pointer, float step) const {
  Vector3 now;
  if (!InPlane(camera, pointer, now)) return Math::Identity();
  const Vector3 axis = AxisOf(axis_);
  // Both directions are unit vectors square to the axis, so the cross and dot products are the
  // sine and cosine of a signed angle from -180 to 180. At a step of 15, 52 degrees becomes 45.
  const float degrees = glm::degrees(std::atan2(glm::dot(glm::cross(startDirection_, now), axis), glm::dot(startDirection_, now)));
  return glm::angleAxis(glm::radians(Snap(degrees, step)), axis);
}

}  // namespace Waystrike::Editor
