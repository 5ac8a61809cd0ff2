// The editor's camera: it flies through the level with the keys (faster with shift), turns with
// the mouse while the right button is held, flies along the view with the wheel, and frames a
// box (the selection). A camera of the editor's own world: the level's cameras stay as they are.
#pragma once

#include "editor/view/EditorInput.hpp"
#include "engine/physics/Camera.hpp"

namespace Waystrike::Editor {

/// An axis-aligned box in world space.
struct Bounds {
  Engine::Vector3 min{0, 0, 0};
  Engine::Vector3 max{0, 0, 0};
  bool empty = true;

  void Add(Engine::Vector3 point);
  void Add(const Bounds& other);
  Engine::Vector3 Centre() const { return (min + max) * 0.5f; }
  float Radius() const { return glm::length(max - min) * 0.5f; }
};

class FreeCamera {
 public:
  /// Units a second at full flight, without and with shift.
  static constexpr float kSpeed = 8, kFastSpeed = 30;
  /// Degrees of turn for each pixel the mouse moves.
  static constexpr float kDegreesPerPixel = 0.25f;
  /// Units from the camera to what it frames, at least.
  static constexpr float kNearestFrame = 7;

  explicit FreeCamera(Engine::World& home);

  const Engine::Camera& Get() const { return *camera_; }
  Engine::Vector3 Position() const { return camera_->GetObject().Position(); }
  /// Pitch (down positive) and yaw, degrees.
  Engine::Vector2 Angles() const { return {pitch_, yaw_}; }

  /// Places the camera at `position`, looking at `pitch`, `yaw` degrees; with the level's field
  /// of view and far plane.
  void Place(Engine::Vector3 position, float pitch, float yaw);
  void Follow(const Engine::Camera* level);
  /// One frame of flight and turn from the editor's input.
  void Fly(const EditorInput& input, float seconds, bool keysFree, bool mouseFree);
  /// Looks at the box from the side the view faces, near enough that it fills much of the view.
  void Frame(const Bounds& box);

 private:
  void Turn();

  Engine::Camera* camera_;
  float pitch_ = 20;
  float yaw_ = 0;
};

}  // namespace Waystrike::Editor
