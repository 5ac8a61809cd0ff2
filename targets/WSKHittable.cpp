// Hit effects, the one-frame emission flash and the hitter record of a hittable object.
#include "targets/WSKHittable.hpp"

#include "engine/registry/Argument.hpp"
#include "engine/scene/Renderer.hpp"
#include "engine/scene/World.hpp"
#include "interface/Messages.hpp"
#include "player/WSKPlayer.hpp"
#include "targets/WSKProjectile.hpp"

namespace Waystrike {

using namespace Engine;

namespace {
constexpr std::string_view kEmission = "_EmissionColor";
}

void WSKHittable::Describe(TypeBuilder<WSKHittable>& type) {
  type.WAYSTRIKE_FIELD(hitEffect)
      .WAYSTRIKE_FIELD(attachHitEffect)
      .WAYSTRIKE_FIELD(hitFlashColor)
      .WAYSTRIKE_FIELD(defaultColor)
      .WAYSTRIKE_FIELD(flashObject)
      .WAYSTRIKE_FIELD(hitByPlayer)
      .Operation(Messages::HitObject, static_cast<void (WSKHittable::*)(const RayHit&)>(&WSKHittable::HitObject))
      .Operation(Messages::SetHitter, &WSKHittable::SetHitter)
      .RoutineNamed(Routines::FlashObject, &WSKHittable::FlashObject);
}
WAYSTRIKE_REGISTER(WSKHittable)

void WSKHittable::HitObject(const RayHit& hit) {
  ShowHitEffect(hit.point, Math::LookRotation(hit.normal));
  // Only switched-on objects receive the message, so the flash can always start here.
  StartRoutine(Routines::FlashObject);
}

void WSKHittable::HitObject(const WSKProjectile& projectile) {
  const Object& shell = projectile.GetObject();
  ShowHitEffect(shell.Position(), shell.Rotation());
  // Switched-off cover still shows the effect, but a routine cannot run on it.
  if (GetObject().ActiveInHierarchy()) StartRoutine(Routines::FlashObject);
}

void WSKHittable::ShowHitEffect(Vector3 position, Quaternion rotation) {
  const Object* effect = hitEffect.Get();
  if (effect == nullptr) return;
  Object& copy = GetWorld().Instantiate(*effect, position, rotation);
  if (attachHitEffect) copy.SetParent(&GetObject(), true);
}

void WSKHittable::SetHitter(WSKPlayer* player) { hitByPlayer = player; }

Routine WSKHittable::FlashObject() {
  const bool overlapping = endedFlash_ != latestFlash_;
  const unsigned flash = ++latestFlash_;
  if (Renderer* renderer = flashObject.Get()) {
    if (!overlapping) defaultColor = renderer->GetColor(kEmission);
    renderer->SetColor(kEmission, hitFlashColor);
  }
  const float frame = GetWorld().GetTime().DeltaTime();
  co_await Wait::ScaledSeconds(frame);
  if (flash != latestFlash_) co_return;  // a later flash restores the colour
  endedFlash_ = flash;
  if (Renderer* renderer = flashObject.Get()) renderer->SetColor(kEmission, defaultColor);
}

}  // namespace Waystrike
