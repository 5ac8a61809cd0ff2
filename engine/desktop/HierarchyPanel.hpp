// The overlay's object hierarchy: every object of the scene as a tree, switched-off ones
// dimmed, each with its components and their registered fields, live. The level editor draws
// the same tree without the fields, with its selection lit and clicks reported.
#pragma once

namespace Waystrike::Engine {

class Object;
class World;

/// What a tree that selects asks of the panel.
struct HierarchyChoice {
  /// Drawn lit; its parents are opened when `reveal` is set (the selection changed elsewhere).
  const Object* selected = nullptr;
  bool reveal = false;
  /// Components and their fields under each object, as the overlay shows them.
  bool fields = true;
  /// Set to the object whose row was clicked this frame.
  const Object* clicked = nullptr;
};

/// Draws the panel inside the current ImGui window.
void DrawHierarchy(const World& world);
void DrawHierarchy(const World& world, HierarchyChoice& choice);

}  // namespace Waystrike::Engine
