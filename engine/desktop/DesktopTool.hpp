// A tool that takes the window over from the game for a while, as the level editor does: while
// it is active the world stands still, the tool has every event, the scene is drawn through the
// tool's own camera and the tool draws over it (lines in 3D, then its Dear ImGui panels). Like
// DebugOverlay.hpp it names SDL's event type only by its declaration.
#pragma once

#include "engine/math/Math.hpp"

union SDL_Event;

namespace Waystrike::Engine {

class Camera;
class Window;
class World;

class DesktopTool {
 public:
  virtual ~DesktopTool() = default;

  /// Once, when the window and its drawing context are ready, before the first frame.
  virtual void Open(World& world, const Window& window) = 0;
  /// True while the tool has the window: the world does not step and the game sees no input.
  virtual bool Active() const = 0;
  /// Every window event but the front end's own keys, after the overlay saw it; true when the
  /// game must not see it (always, while active: the tool's switch key too while not).
  virtual bool Take(const SDL_Event& event) = 0;
  /// Once a frame, after the events and before the world's step; `realSeconds` is the frame time.
  virtual void Update(World& world, float realSeconds) = 0;
  /// The camera the scene is drawn through while active.
  virtual const Camera& View() const = 0;
  /// Over the 3D view of a screen of `pixels`, while active.
  virtual void Draw(World& world, Vector2 pixels) = 0;
  /// Between the UI library's platform frame and its own: where the tool sets the pointer.
  virtual void BeforePanels() = 0;
  /// The tool's panels, inside the UI library's frame, while active.
  virtual void DrawPanels(World& world, Vector2 pixels) = 0;
};

}  // namespace Waystrike::Engine
