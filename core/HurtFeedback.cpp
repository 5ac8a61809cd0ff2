// The camera jolt, the hurt splash and the hurt and hit sounds.
#include "core/HurtFeedback.hpp"

#include "core/WSKGameController.hpp"
#include "engine/anim/ClipPlayer.hpp"
#include "engine/physics/Camera.hpp"
#include "engine/scene/World.hpp"
#include "engine/services/Platform.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Rect.hpp"
#include "player/WSKPlayer.hpp"
#include "presentation/WSKCameraShake.hpp"

namespace Waystrike {

using namespace Engine;

void HurtFeedback::HitPlayer() {
  const Vector2 jolt = DrawJolt();
  // The factors make at most 9 degrees about x and z and 6 about y: a draw of x = -300 gives 0.3 *
  // -300 * 0.1 = -9.
  TurnCamera(Vector3(0.3f * jolt.x, 0.3f * jolt.y, 0.3f * jolt.x) * 0.1f);
  if (const WSKPlayer* player = controller_.playerObject.Get()) PlaySound(player->soundHit);
}

void HurtFeedback::HurtEffect(const AssetRef<Sprite>& hurtEffect) {
  const Vector2 jolt = DrawJolt();
  // Here x and y keep their full size, so a draw of (100, -50) turns the camera by (10, -5, 3)
  // degrees.
  TurnCamera(Vector3(jolt.x, jolt.y, 0.3f * jolt.x) * 0.1f);
  const WSKPlayer* player = controller_.playerObject.Get();
  // The camera has turned by now; without a player 1 the splash, sound and vibration are left out.
  if (player == nullptr) return;
  // The splash is offset by the same draw that turned the camera, so picture and jolt agree.
  ShowSplash(hurtEffect, jolt);
  PlaySound(player->soundHurt);
  controller_.GetWorld().Extension<Platform>().Vibrate(80);
}

Vector2 HurtFeedback::DrawJolt() const {
  Random& random = controller_.GetWorld().GetRandom();
  const int x = random.Range(-300, 300);
  const int y = random.Range(-200, 200);
  return {static_cast<float>(x), static_cast<float>(y)};
}

void HurtFeedback::TurnCamera(Vector3 turn) const {
  const Camera* camera = Camera::Main(controller_.GetWorld());
  if (camera == nullptr) return;
  // Assigned, not added: a second strike replaces the turn of the first, so quick hits cannot pile
  // up.
  if (auto* shake = camera->GetObject().GetComponent<WSKCameraShake>()) shake->cameraTurn = turn;
}

void HurtFeedback::ShowSplash(const AssetRef<Sprite>& hurtEffect, Vector2 offset) const {
  const Object* canvas = controller_.gameCanvas.Get();
  // Looked up by name under the game canvas; if the child is renamed or the canvas is gone, the
  // splash is skipped silently.
  Object* splash = canvas ? canvas->FindChild("HurtEffect") : nullptr;
  if (splash == nullptr) return;
  // Both players share this one splash.
  splash->SetActive(true);
  const int spin = controller_.GetWorld().GetRandom().Range(0, 360);
  splash->SetEulerAngles({0, 0, static_cast<float>(spin)});
  if (auto* rect = splash->GetComponent<Rect>()) rect->SetAnchoredPosition(offset);
  if (auto* image = splash->GetComponent<Image>()) image->sprite = hurtEffect;
  if (auto* clips = splash->GetComponent<ClipPlayer>()) {
    // Stopped first so that a strike during a running splash starts its animation over.
    clips->Stop();
    clips->Play();
  }
}

}  // namespace Waystrike
