// The level maker's debug overlay, drawn over the game with Dear ImGui: frame, logic, physics
// and draw times with a graph, the object hierarchy with every component's registered fields,
// the editor marks in 3D, the time scale, pause and single step. F1 shows and hides it, F2
// pauses, F3 steps one frame. While the overlay has the pointer (or the keyboard) the game
// does not see it.
#pragma once

#include <array>
#include <glm/mat4x4.hpp>

#include "engine/desktop/Desktop.hpp"
#include "engine/desktop/MarksRenderer.hpp"
#include "engine/math/Math.hpp"

union SDL_Event;

namespace Waystrike::Engine {

class DesktopTool;
class Window;
class World;

#if WAYSTRIKE_DEBUG_OVERLAY

class DebugOverlay {
 public:
  /// Frame time of a single step taken while paused.
  static constexpr float kStepTime = 1.0f / 60.0f;

  DebugOverlay(Window& window, bool shown, bool paused);
  ~DebugOverlay();
  DebugOverlay(const DebugOverlay&) = delete;
  DebugOverlay& operator=(const DebugOverlay&) = delete;

  /// The overlay's keys, and while it is shown its own input; true when the game must not see
  /// the event.
  bool Take(const SDL_Event& event);
  bool Shown() const { return shown_; }
  bool Paused() const { return paused_; }
  /// True once for each single step asked for while paused.
  bool TakeStep();
  /// The factor real frame times are multiplied by before the world steps.
  float Speed() const { return speed_; }

  /// A tool whose panels are drawn with the overlay's UI while it is active (null: none is):
  /// the UI then sees every event and draws every frame, the overlay's own window only when shown.
  void SetTool(DesktopTool* tool) { tool_ = tool; }

  /// Keeps a finished frame's times for the numbers and the graph.
  void Record(const FrameReport& report);
  /// Draws the overlay over the frame just drawn for a screen of `pixels`.
  void Draw(World& world, Vector2 pixels);
  /// The label marks at their points on the screen, inside the UI's frame.
  static void DrawLabels(const Marks& marks, const glm::mat4& viewProjection);

 private:
  static constexpr int kHistory = 120;
  void FollowPointer(const SDL_Event& event);
  void DrawTimes();
  void DrawControls(World& world);
  void DrawMarks(World& world, Vector2 pixels);

  MarksRenderer marks_;
  DesktopTool* tool_ = nullptr;
  bool shown_;
  bool paused_;
  bool stepRequested_ = false;
  bool showMarks_ = true;
  float speed_ = 1;
  Vector2 pointer_{-1e30f, -1e30f};  // window coordinates from the top-left; far away: outside
  std::array<FrameReport, kHistory> history_{};
  int next_ = 0;
};

#else

/// A front end built without the overlay (the web page's): no keys of its own, never paused,
/// nothing drawn, and neither Dear ImGui nor the panels linked.
class DebugOverlay {
 public:
  static constexpr float kStepTime = 1.0f / 60.0f;

  DebugOverlay(Window&, bool, bool) {}
  bool Take(const SDL_Event&) { return false; }
  bool Shown() const { return false; }
  bool Paused() const { return false; }
  bool TakeStep() { return false; }
  float Speed() const { return 1; }
  void SetTool(DesktopTool*) {}
  void Record(const FrameReport&) {}
  void Draw(World&, Vector2) {}
};

#endif

}  // namespace Waystrike::Engine
