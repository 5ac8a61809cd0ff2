/*
 * Keeps the editor's controls apart from the game's. SDL events that come from keys or the mouse
 * go through the desktop input into the input of a world the editor owns, where the map built here
 * turns them into named inputs. Once a frame has begun, callers ask whether a name was pressed
 * alone or together with control.
 */
#include "editor/view/EditorInput.hpp"

#include <SDL.h>

namespace Waystrike::Editor {
namespace {

Engine::InputMap EditorMap() {
  Engine::InputMap map;
  // Each string pairs an axis's two directions, W against S here; the second string is an
  // alternative pair.
  map.Bind(std::string(Keys::kForward), {"key:w|key:s", "key:up|key:down"});
  map.Bind(std::string(Keys::kRight), {"key:d|key:a", "key:right|key:left"});
  map.Bind(std::string(Keys::kUp), {"key:e|key:q", "key:page up|key:page down"});
  map.Bind(std::string(Keys::kLook), {"mouse:right"});
  map.Bind(std::string(Keys::kLookX), {"mouse:x"});
  map.Bind(std::string(Keys::kLookY), {"mouse:y"});
  map.Bind(std::string(Keys::kZoom), {"mouse:wheel"});
  map.Bind(std::string(Keys::kFast), {"key:left shift", "key:right shift"});
  map.Bind(std::string(Keys::kControl), {"key:left ctrl", "key:right ctrl"});
  map.Bind(std::string(Keys::kUndo), {"key:z"});
  map.Bind(std::string(Keys::kRedo), {"key:y"});
  // S and D also drive the fly axes, so only the control check in Chord makes them commands.
  map.Bind(std::string(Keys::kSave), {"key:s"});
  map.Bind(std::string(Keys::kDuplicate), {"key:d"});
  map.Bind(std::string(Keys::kDelete), {"key:delete"});
  map.Bind(std::string(Keys::kFrame), {"key:f"});
  map.Bind(std::string(Keys::kMoveTool), {"key:m"});
  map.Bind(std::string(Keys::kRotateTool), {"key:r"});
  map.Bind(std::string(Keys::kSnap), {"key:x"});
  map.Bind(std::string(Keys::kGround), {"key:g"});
  map.Bind(std::string(Keys::kAddWaypoint), {"key:n"});
  map.Bind(std::string(Keys::kLink), {"key:l"});
  map.Bind(std::string(Keys::kPlay), {"key:f5"});
  return map;
}

bool IsDeviceEvent(Uint32 type) {
  return type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_MOUSEMOTION || type == SDL_MOUSEBUTTONDOWN ||
         type == SDL_MOUSEBUTTONUP || type == SDL_MOUSEWHEEL;
}

}  // namespace

// desktop_ holds on to home_'s input, so home_ must stay declared before it.
EditorInput::EditorInput() : desktop_(home_.GetInput(), false) { home_.GetInput().Map() = EditorMap(); }

// Pads are the game's: the editor's own front-end input opens none.
void EditorInput::Feed(const SDL_Event& event) {
  if (IsDeviceEvent(event.type)) desktop_.Feed(event);
}

// A press counts here or in Chord, not in both.
bool EditorInput::Pressed(std::string_view name) const { return Get().GetButtonDown(name) && !ControlHeld(); }

bool EditorInput::Chord(std::string_view name) const { return Get().GetButtonDown(name) && ControlHeld(); }

}  // namespace Waystrike::Editor
