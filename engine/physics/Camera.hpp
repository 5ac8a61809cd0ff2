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
  /// Vertical field of view, degrees, on a screen of `designAspect`.
  float fieldOfView = 60;
  /// Width over height of the screen the view was made for; 0 for none. On a taller screen (a
  /// phone held upright) the vertical field widens so that the horizontal one stays what it is
  /// on this aspect, and what stands at the sides stays in view; on a wider one the vertical
  /// field stays. With none the vertical field stays on every screen.
  float designAspect = 0;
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

  /// Half the view's height at one unit in front of the camera, on a screen `aspect` times as
  /// wide as it is high: the tangent of half the vertical field there.
  float HalfHeight(float aspect) const;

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
