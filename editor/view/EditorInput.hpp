// The editor's own input: the level maker's keys and mouse as named inputs of an input map, in a
// world of the editor's own (never the level's), so that the game reads none of them and an input
// script drives an editing session as it drives a game: pointer, mouse button and named buttons.
#pragma once

#include <string_view>

#include "engine/desktop/DesktopInput.hpp"
#include "engine/scene/World.hpp"

union SDL_Event;

namespace Waystrike::Editor {

/// The editor's input names; their default controls are in EditorInput.cpp and docs/editor.md.
namespace Keys {
inline constexpr std::string_view kForward = "Edit Forward";  // axis: fly forward and back
inline constexpr std::string_view kRight = "Edit Right";      // axis: fly right and left
inline constexpr std::string_view kUp = "Edit Up";            // axis: fly up and down
inline constexpr std::string_view kLook = "Edit Look";        // held: the mouse turns the view
inline constexpr std::string_view kLookX = "Edit Look X";
inline constexpr std::string_view kLookY = "Edit Look Y";
inline constexpr std::string_view kZoom = "Edit Zoom";  // the wheel flies along the view
inline constexpr std::string_view kFast = "Edit Fast";
inline constexpr std::string_view kControl = "Edit Control";  // held for the chords below
inline constexpr std::string_view kUndo = "Edit Undo";        // with control
inline constexpr std::string_view kRedo = "Edit Redo";        // with control
inline constexpr std::string_view kSave = "Edit Save";        // with control
inline constexpr std::string_view kDuplicate = "Edit Duplicate";  // with control
inline constexpr std::string_view kDelete = "Edit Delete";
inline constexpr std::string_view kFrame = "Edit Frame";
inline constexpr std::string_view kMoveTool = "Edit Move Tool";
inline constexpr std::string_view kRotateTool = "Edit Rotate Tool";
inline constexpr std::string_view kSnap = "Edit Snap";      // grid snapping on and off
inline constexpr std::string_view kGround = "Edit Ground";  // drop the selection to the ground
inline constexpr std::string_view kAddWaypoint = "Edit Add Waypoint";
inline constexpr std::string_view kLink = "Edit Link";  // the next waypoint clicked takes the selection
inline constexpr std::string_view kPlay = "Edit Play";  // play from the selected waypoint
}  // namespace Keys

class EditorInput {
 public:
  EditorInput();

  /// The world whose input the editor reads: an input script is applied to it.
  Engine::World& Home() { return home_; }
  Engine::Input& Get() { return home_.GetInput(); }
  const Engine::Input& Get() const { return home_.GetInput(); }

  /// Keys, mouse buttons, motion and the wheel; other events are left alone.
  void Feed(const SDL_Event& event);
  void SetWindowSize(Engine::Vector2 window, Engine::Vector2 pixels) { desktop_.SetWindowSize(window, pixels); }
  /// Latches the frame's presses.
  void BeginFrame(float realSeconds) { Get().BeginFrame(realSeconds); }

  /// The button went down this frame without control held (a plain key).
  bool Pressed(std::string_view name) const;
  /// The button went down this frame with control held.
  bool Chord(std::string_view name) const;
  bool ControlHeld() const { return Get().GetButton(Keys::kControl); }

 private:
  Engine::World home_;
  Engine::DesktopInput desktop_;
};

}  // namespace Waystrike::Editor
