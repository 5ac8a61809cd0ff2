// The camera: a perspective view from its object, looking along the object's forward axis.
// It turns screen pixels into rays and world points into screen pixels.
#pragma once

#include "engine/physics/Physics.hpp"
#include "engine/scene/Component.hpp"

namespace Waystrike::Engine {

/// Screen points are pixels with the origin at the bottom-left corner and y up; the screen
/// size is the world's.
class Camera : public Component {
  WAYSTRIKE_COMPONENT(Camera, Component);

 public:
  /// Vertical field of view, degrees.
  float fieldOfView = 60;
  /// Distances of the near and far planes, units.
  float near = 0.3f;
  float far = 1000;
  /// What the window shows where nothing is drawn: the sky at the horizon, and the colour
  /// distant things fade into.
  Color backgroundColor{0.22f, 0.27f, 0.35f, 1};
  /// The sky overhead, blended from the horizon up; transparent keeps the background flat.
  Color skyColor{0, 0, 0, 0};
  /// Units at which fog hides half of a thing's own colour; 0 for no fog.
  float fogDistance = 0;

  /// The enabled camera on a switched-on object tagged "MainCamera", or null. Kept between
  /// calls until a camera, a tag or a parent changes.
  static Camera* Main(World& world);

  /// The ray from the near plane through the pixel `point` (a third component is ignored).
  Ray ScreenPointToRay(Vector2 point) const;
  Ray ScreenPointToRay(Vector3 point) const { return ScreenPointToRay(Vector2(point)); }
  /// The pixel where `point` appears, with its depth in front of the camera (units along the
  /// forward axis; negative behind the camera) as the third component.
  Vector3 WorldToScreenPoint(Vector3 point) const;

  void OnSwitchedOn() override;
  void OnSwitchedOff() override;

 private:
  /// The world's main camera must be looked up again.
  static void Forget(World& world);
  /// Half the view's width and height at one unit in front of the camera.
  Vector2 HalfExtent() const;
};

}  // namespace Waystrike::Engine
