// Camera fields, the main-camera lookup and the screen projection.
#include "engine/physics/Camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/math/Trig.hpp"
#include "engine/scene/Object.hpp"

namespace Waystrike::Engine {

namespace {

/// The widest vertical field a taller screen gets: 150 degrees, tan(75°).
constexpr float kWidestHalfHeight = 3.7320508f;

void CheckFields(const Camera& camera, RuleReport& report) {
  if (!(camera.fieldOfView > 0 && camera.fieldOfView < 180)) {
    report.Add("fieldOfView", fmt::format("field of view {} must lie between 0 and 180 degrees", camera.fieldOfView));
  }
  if (!(camera.designAspect >= 0 && std::isfinite(camera.designAspect))) {
    report.Add("designAspect", fmt::format("design aspect {} must be 0 (none) or a width over a height above 0",
                                           camera.designAspect));
  }
  if (!(camera.near > 0 && std::isfinite(camera.near))) {
    report.Add("near", fmt::format("near plane {} must be positive and finite", camera.near));
  }
  if (!(camera.far > camera.near && std::isfinite(camera.far))) {
    report.Add("far", fmt::format("far plane {} must be finite and beyond the near plane {}", camera.far, camera.near));
  }
}

Camera* Search(World& world) {
  for (Object* object : world.FindAllWithTag("MainCamera")) {
    for (Component* component : object->Components()) {
      auto* camera = dynamic_cast<Camera*>(component);
      if (camera != nullptr && camera->Enabled()) return camera;
    }
  }
  return nullptr;
}

/// The main camera as last found. The answer can change only when a camera is switched on or
/// off, a tag or a parent changes (the world's tag version), or the camera found is destroyed.
struct MainCamera : WorldExtension {
  explicit MainCamera(World&) {}
  bool known = false;
  Ref<Camera> camera;
  bool none = false;  // the search found no camera
  std::uint64_t tagVersion = 0;
};

}  // namespace

Camera* Camera::Main(World& world) {
  // Staged objects get no hooks while a scene is built: search afresh then.
  if (world.Building()) return Search(world);
  MainCamera& cache = world.Extension<MainCamera>();
  // An empty reference is ambiguous on its own: with none set it is the remembered answer,
  // otherwise the camera found has gone and a new search is due.
  if (cache.known && cache.tagVersion == world.TagVersion() && (cache.none || cache.camera)) {
    return cache.camera.Get();
  }
  Camera* found = Search(world);
  cache.known = true;
  cache.camera = found;
  cache.none = found == nullptr;
  cache.tagVersion = world.TagVersion();
  return found;
}

void Camera::Forget(World& world) {
  if (auto* cache = world.FindExtension<MainCamera>()) cache->known = false;
}

void Camera::OnSwitchedOff() { Forget(GetWorld()); }

void Camera::OnSwitchedOn() {
  Forget(GetWorld());
  RuleReport report;
  CheckFields(*this, report);
  for (const RuleReport::Problem& problem : report.Problems()) {
    Log::Error("camera on \"{}\": {}", GetObject().Path(), problem.message);
  }
}

float Camera::HalfHeight(float aspect) const {
  const float designed = Trig::Tan(glm::radians(fieldOfView) * 0.5f);
  if (!(designAspect > 0 && std::isfinite(designAspect)) || !(aspect > 0) || aspect >= designAspect) return designed;
  // The design's half width over this screen's smaller aspect; short of a straight angle,
  // where the projection breaks down.
  return std::min(designed * designAspect / aspect, kWidestHalfHeight);
}

Vector2 Camera::HalfExtent() const {
  const Vector2 screen = GetWorld().ScreenSize();
  const float halfHeight = HalfHeight(screen.x / screen.y);
  return {halfHeight * screen.x / screen.y, halfHeight};
}

Ray Camera::ScreenPointToRay(Vector2 point) const {
  const Vector2 screen = GetWorld().ScreenSize();
  // Maps pixels to -1..1 from edge to edge: on a 1920 by 1080 screen, (1440, 540) becomes (0.5,
  // 0).
  const Vector2 centred = point / screen * 2.0f - 1.0f;
  const Vector3 local(centred * HalfExtent(), 1);
  const Object& object = GetObject();
  const Quaternion rotation = object.Rotation();
  // The local point has z = 1, so multiplying it by near puts the origin on the near plane itself,
  // not at distance near along a slanted ray.
  return {object.Position() + rotation * (local * near), glm::normalize(rotation * local)};
}

Vector3 Camera::WorldToScreenPoint(Vector3 point) const {
  const Object& object = GetObject();
  const Vector3 local = glm::conjugate(object.Rotation()) * (point - object.Position());
  // Keeps the division finite for points level with the camera; the depth returned is still the
  // unaltered local z.
  const float depth = std::abs(local.z) > Math::kEpsilon ? local.z : Math::kEpsilon;
  const Vector2 centred = Vector2(local) / (depth * HalfExtent());
  return {(centred + 1.0f) * 0.5f * GetWorld().ScreenSize(), local.z};
}

void Camera::Describe(TypeBuilder<Camera>& type) {
  type.WAYSTRIKE_FIELD(fieldOfView)
      .WAYSTRIKE_FIELD(designAspect)
      .WAYSTRIKE_FIELD(near)
      .WAYSTRIKE_FIELD(far)
      .WAYSTRIKE_FIELD(backgroundColor)
      .WAYSTRIKE_FIELD(skyColor)
      .WAYSTRIKE_FIELD(fogDistance)
      .Rule(&CheckFields);
}

WAYSTRIKE_REGISTER(Camera)

}  // namespace Waystrike::Engine
