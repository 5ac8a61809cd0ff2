// The move and rotate handles on the selection: three arrows along the world's axes (red x,
// green y, blue z) or three rings around them, drawn at a size that stays the same on the
// screen. A press on a handle starts a drag; the drag moves along the arrow's axis (snapped
// to the grid) or turns about the ring's axis (snapped to whole steps of degrees).
#pragma once

#include "engine/physics/Camera.hpp"
#include "engine/scene/Marks.hpp"

namespace Waystrike::Editor {

enum class GizmoMode { Move, Rotate };

class Gizmo {
 public:
  /// Pixels from a handle that still take the pointer.
  static constexpr float kGrip = 9;

  GizmoMode Mode() const { return mode_; }
  void SetMode(GizmoMode mode) { mode_ = mode; }

  /// The handles at `origin`, the one under `pointer` (or held) highlighted.
  void AddMarks(Engine::Marks& marks, const Engine::Camera& camera, Engine::Vector3 origin, Engine::Vector2 pointer) const;
  /// Starts a drag when `pointer` is on a handle; true when it did.
  bool Begin(const Engine::Camera& camera, Engine::Vector3 origin, Engine::Vector2 pointer);
  bool Dragging() const { return axis_ >= 0; }
  void End() { axis_ = -1; }

  /// Where the drag puts the origin: along the held axis, that coordinate snapped to `grid`
  /// units (none for 0).
  Engine::Vector3 MovedTo(const Engine::Camera& camera, Engine::Vector2 pointer, float grid) const;
  /// The turn the drag makes about the held axis, in degrees snapped to `step` (none for 0).
  Engine::Quaternion Turn(const Engine::Camera& camera, Engine::Vector2 pointer, float step) const;

 private:
  /// The handle under the pointer: 0, 1, 2 for x, y, z, or -1.
  int HandleAt(const Engine::Camera& camera, Engine::Vector3 origin, Engine::Vector2 pointer) const;
  /// Where along the axis through the drag's origin the pointer's ray passes nearest.
  float AlongAxis(const Engine::Camera& camera, Engine::Vector2 pointer) const;
  /// The pointer's direction from the drag's origin in the plane square to the axis, if the ray meets it.
  bool InPlane(const Engine::Camera& camera, Engine::Vector2 pointer, Engine::Vector3& direction) const;

  GizmoMode mode_ = GizmoMode::Move;
  int axis_ = -1;
  Engine::Vector3 origin_{0, 0, 0};
  float startAlong_ = 0;
  Engine::Vector3 startDirection_{1, 0, 0};
};

}  // namespace Waystrike::Editor
