// Collider fields, their checks, the world-space volume and exact ray and nearest-point tests.
#include "engine/physics/Collider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/scene/Object.hpp"

namespace Waystrike::Engine {

namespace {

// Keeps a collider's world-space volume in step with its fields and its object's pose, and answers
// exact ray and nearest-point queries on it. The switch hooks add the collider to the Physics
// extension and take it out. Synchronise compares fields and pose stamp with those last seen, asks
// Problem whether the result is usable and only then stores a new volume from ComputeVolume.
// Raycast and ClosestPoint work in the volume's own axes, where the shape is centred at the
// origin, and rotate the result back.
std::string Text(Vector3 v) { return fmt::format("({}, {}, {})", v.x, v.y, v.z); }

float Largest(Vector3 v) { return std::max({v.x, v.y, v.z}); }

/// Ray against a sphere; the ray must start outside it.
std::optional<float> RaySphere(Vector3 origin, Vector3 direction, Vector3 centre, float radius) {
  const Vector3 offset = origin - centre;
  // With a unit direction the hit solves t² + 2bt + c = 0. From (0, 0, -5) along +z at a unit
  // sphere on the origin, b = -5, c = 24 and the discriminant is 1, so t = 4.
  const float b = glm::dot(offset, direction);
  const float c = glm::dot(offset, offset) - radius * radius;
  const float discriminant = b * b - c;
  // c is zero or less when the ray starts on or inside the sphere, and a positive b means it is
  // heading away.
  if (c <= 0 || b > 0 || discriminant < 0) return std::nullopt;
  return -b - std::sqrt(discriminant);
}

/// Ray against an axis-aligned box centred at the origin: the entry distance and face normal.
std::optional<float> RayBox(Vector3 origin, Vector3 direction, Vector3 half, Vector3& normal) {
  // Each axis narrows the stretch of the ray that lies between its two faces; the box is hit if
  // something remains after all three.
  float enter = -INFINITY, exit = INFINITY;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(direction[axis]) < Math::kEpsilon) {
      // A ray parallel to these faces never crosses them: it either misses outright or the axis
      // sets no limit.
      if (std::abs(origin[axis]) > half[axis]) return std::nullopt;
      continue;
    }
    // The sign of the direction picks the face met first. With half 1, origin -3 and direction 1,
    // near is 2 and far is 4.
    const float near = (-std::copysign(half[axis], direction[axis]) - origin[axis]) / direction[axis];
    const float far = (std::copysign(half[axis], direction[axis]) - origin[axis]) / direction[axis];
    if (near > enter) {
      enter = near;
      normal = Vector3(0);
      normal[axis] = -std::copysign(1.0f, direction[axis]);
    }
    exit = std::min(exit, far);
  }
  // A negative entry distance means the ray starts inside the box or the box lies behind it.
  if (enter > exit || enter < 0) return std::nullopt;
  return enter;
}

/// Ray against a capsule around the segment ±halfLength along `axis`; the ray starts outside.
std::optional<float> RayCapsule(Vector3 origin, Vector3 direction, float radius, float halfLength, int axis,
                                Vector3& normal) {
  std::optional<float> best;
  // Dropping the axis component turns the side into a circle seen end on. The flattened direction
  // is no longer of unit length, hence the factor a in the quadratic.
  Vector3 flatOrigin = origin, flatDirection = direction;
  flatOrigin[axis] = 0;
  flatDirection[axis] = 0;
  const float a = glm::dot(flatDirection, flatDirection);
  const float b = glm::dot(flatOrigin, flatDirection);
  const float c = glm::dot(flatOrigin, flatOrigin) - radius * radius;
  const float discriminant = b * b - a * c;
  // When the ray runs along the axis, a is nearly zero; only the caps can be hit then, and the
  // division is avoided.
  if (a > Math::kEpsilon && discriminant >= 0) {
    const float t = (-b - std::sqrt(discriminant)) / a;
    if (t >= 0 && std::abs(origin[axis] + t * direction[axis]) <= halfLength) {
      best = t;
      normal = (flatOrigin + t * flatDirection) / radius;
    }
  }
  // Whole spheres are tested, though half of each lies within the capsule. That does no harm,
  // since a ray from outside meets the capsule's surface before any buried part and the smallest
  // distance wins.
  for (float end : {-halfLength, halfLength}) {
    Vector3 cap(0);
    cap[axis] = end;
    const auto t = RaySphere(origin, direction, cap, radius);
    if (t && (!best || *t < *best)) {
      best = t;
      normal = (origin + *t * direction - cap) / radius;
    }
  }
  return best;
}

/// The point of the segment ±halfLength along `axis` nearest to `point`.
Vector3 SegmentPoint(Vector3 point, float halfLength, int axis) {
  Vector3 nearest(0);
  nearest[axis] = std::clamp(point[axis], -halfLength, halfLength);
  return nearest;
}

}  // namespace

std::optional<float> ColliderVolume::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                             Vector3& normal) const {
  // Rotation preserves length, so the direction stays a unit vector and the local distance is also
  // the world distance.
  const Quaternion inverse = glm::conjugate(rotation);
  const Vector3 localOrigin = inverse * (origin - centre);
  const Vector3 localDirection = inverse * direction;
  Vector3 localNormal(0);
  std::optional<float> distance;
  switch (shape) {
    case ColliderShape::Box:
      distance = RayBox(localOrigin, localDirection, halfExtents, localNormal);
      break;
    case ColliderShape::Sphere:
      distance = RaySphere(localOrigin, localDirection, Vector3(0), radius);
      if (distance) localNormal = (localOrigin + *distance * localDirection) / radius;
      break;
    case ColliderShape::Capsule:
      // RayCapsule needs a start outside the capsule; the box and sphere helpers reject an inside
      // start themselves.
      if (glm::length(localOrigin - SegmentPoint(localOrigin, halfLength, axis)) <= radius) return std::nullopt;
      distance = RayCapsule(localOrigin, localDirection, radius, halfLength, axis, localNormal);
      break;
  }
  if (!distance || *distance > maxDistance) return std::nullopt;
  normal = glm::normalize(rotation * localNormal);
  return distance;
}

Vector3 ColliderVolume::ClosestPoint(Vector3 point) const {
  const Vector3 local = glm::conjugate(rotation) * (point - centre);
  Vector3 nearest = local;
  switch (shape) {
    case ColliderShape::Box:
      nearest = glm::clamp(local, -halfExtents, halfExtents);
      break;
    case ColliderShape::Sphere:
    case ColliderShape::Capsule: {
      const Vector3 core = shape == ColliderShape::Sphere ? Vector3(0) : SegmentPoint(local, halfLength, axis);
      const float distance = glm::length(local - core);
      // The test leaves inside points alone and also keeps a point exactly on the core from
      // dividing by zero.
      if (distance > radius) nearest = core + (local - core) * (radius / distance);
      break;
    }
  }
  return centre + rotation * nearest;
}

Collider::~Collider() {
  if (proxy_ != nullptr) GetWorld().Extension<Physics>().Remove(*this);
}

bool Collider::InWorld() const { return proxy_ != nullptr && valid_; }

void Collider::OnCreated() {
  // The authored flag becomes the component's own before its first switched-on hook.
  if (!enabled) SetEnabled(false);
}

void Collider::OnSwitchedOn() {
  enabled = true;
  GetWorld().Extension<Physics>().Add(*this);
}

void Collider::OnSwitchedOff() {
  // Reads the flag back instead of assuming false, because the collider can also go off with its
  // object while staying enabled itself.
  enabled = Enabled();
  if (proxy_ != nullptr) GetWorld().Extension<Physics>().Remove(*this);
}

ColliderDefinition Collider::Current() const { return {shape, center, size, radius, height, axis, isTrigger}; }

Collider::Change Collider::Synchronise(ChangeVersion poseStamp, std::optional<ColliderDefinition>& applied) {
  const ColliderDefinition wanted = Current();
  // On the first call applied is empty and so differs from any definition, which forces a full
  // pass. A NaN field never equals itself and forces one on every call.
  const bool fieldsChanged = applied != wanted;
  if (!fieldsChanged && poseStamp == poseStamp_) return Change::None;
  const Vector3 scale = GetObject().LossyScale();
  const bool reshaped = fieldsChanged || scale != scale_;
  poseStamp_ = poseStamp;
  applied = wanted;
  // Must be stored before Problem and ComputeVolume run, since both read scale_.
  scale_ = scale;
  std::string problem = Problem();
  // Logs a problem once, and again only when its text changes, however often the collider is
  // synchronised.
  if (!problem.empty() && problem != problem_) {
    Log::Error("collider on \"{}\" is left out of the physics world: {}", GetObject().Path(), problem);
  }
  problem_ = std::move(problem);
  valid_ = problem_.empty();
  // An invalid collider keeps its previous volume, so check InWorld before relying on Volume.
  if (valid_) volume_ = ComputeVolume();
  return reshaped ? Change::Reshaped : Change::Moved;
}

void Collider::Forget() {
  valid_ = false;
  // Clearing the text lets the same problem be logged again after a return to the world.
  problem_.clear();
}

void Collider::CheckFields(const Collider& collider, RuleReport& report) {
  // Only the fields the current shape uses are checked, so a bad height on a box passes. A capsule
  // also goes through the sphere's radius check.
  switch (collider.shape) {
    case ColliderShape::Box:
      if (!(glm::all(glm::greaterThan(collider.size, Vector3(0))) && Math::IsFinite(collider.size))) {
        report.Add("size", fmt::format("size {} must be positive and finite on every axis", Text(collider.size)));
      }
      return;
    case ColliderShape::Capsule:
      if (collider.axis < 0 || collider.axis > 2) {
        report.Add("axis", fmt::format("axis {} must be 0 (x), 1 (y) or 2 (z)", collider.axis));
      }
      if (!(collider.height > 0 && std::isfinite(collider.height))) {
        report.Add("height", fmt::format("height {} must be positive and finite", collider.height));
      }
      [[fallthrough]];
    case ColliderShape::Sphere:
      if (!(collider.radius > 0 && std::isfinite(collider.radius))) {
        report.Add("radius", fmt::format("radius {} must be positive and finite", collider.radius));
      }
      return;
  }
}

// The fields are checked first and only the first finding is returned. A valid result guarantees
// an axis of 0 to 2, which ComputeVolume uses as an index.
std::string Collider::Problem() const {
  RuleReport report;
  CheckFields(*this, report);
  if (!report.Problems().empty()) return report.Problems().front().message;
  if (!Math::IsFinite(center)) return fmt::format("center {} is not finite", Text(center));
  const Object& object = GetObject();
  const Vector3 position = object.Position();
  if (!Math::IsFinite(position)) return fmt::format("its object's position {} is not finite", Text(position));
  if (!Math::IsFinite(object.Rotation())) return "its object's rotation is not finite";
  // Negative scales pass, as ComputeVolume takes their absolute value, but a zero on one axis is
  // enough to fail.
  if (!(Math::IsFinite(scale_) && glm::all(glm::notEqual(scale_, Vector3(0))))) {
    return fmt::format("its object's scale {} leaves it no volume", Text(scale_));
  }
  return {};
}

ColliderVolume Collider::ComputeVolume() const {
  const Object& object = GetObject();
  const Vector3 scale = glm::abs(scale_);
  ColliderVolume volume;
  volume.shape = shape;
  volume.centre = object.TransformPoint(center);
  volume.rotation = object.Rotation();
  volume.axis = axis;
  switch (shape) {
    case ColliderShape::Box:
      volume.halfExtents = size * scale * 0.5f;
      break;
    case ColliderShape::Sphere:
      // A sphere cannot stretch, so the largest scale counts: radius 0.5 under scale (1, 2, 3)
      // gives 1.5.
      volume.radius = radius * Largest(scale);
      break;
    case ColliderShape::Capsule: {
      Vector3 across = scale;
      // The scale along the axis must affect only the length. Zeroed, it cannot win in Largest, as
      // the other two are positive.
      across[axis] = 0;
      volume.radius = radius * Largest(across);
      // Height includes both caps: height 2 and radius 0.5 at scale 1 leave 0.5. A height shorter
      // than the diameter gives 0, which makes the capsule a sphere.
      volume.halfLength = std::max(0.0f, height * scale[axis] * 0.5f - volume.radius);
      break;
    }
  }
  return volume;
}

void Collider::Describe(TypeBuilder<Collider>& type) {
  type.WAYSTRIKE_FIELD(shape)
      .WAYSTRIKE_FIELD(center)
      .WAYSTRIKE_FIELD(size)
      .WAYSTRIKE_FIELD(radius)
      .WAYSTRIKE_FIELD(height)
      .WAYSTRIKE_FIELD(axis)
      .WAYSTRIKE_FIELD(isTrigger)
      .WAYSTRIKE_FIELD(enabled)
      .Rule(&Collider::CheckFields);
}

WAYSTRIKE_REGISTER(Collider)

}  // namespace Waystrike::Engine
