// The overlay's object hierarchy: every object of the scene as a tree, switched-off ones
// dimmed, each with its components and their registered fields, live.
#pragma once

namespace Waystrike::Engine {

class World;

/// Draws the panel inside the current ImGui window.
void DrawHierarchy(const World& world);

}  // namespace Waystrike::Engine
