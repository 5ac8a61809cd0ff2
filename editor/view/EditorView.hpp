// The level editor in the window: the level drawn as in play with the game stopped, seen through
// a free camera, with the route, the links, paths, flier boxes and each waypoint's view drawn;
// selection by clicking in the view or the tree, the inspector, the move and rotate gizmo with
// grid and ground snapping, the palette of templates, duplicate, delete, a waypoint after the
// selected one, links by picking, undo and redo, save, the checks, and play from the selected
// waypoint and back. Every change is a command of the model (editor/document), which rebuilds
// the level's world from the file's text.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/document/LevelEditor.hpp"
#include "editor/view/EditorInput.hpp"
#include "editor/view/FreeCamera.hpp"
#include "editor/view/Gizmo.hpp"
#include "editor/view/Inspector.hpp"
#include "engine/desktop/DesktopTool.hpp"
#include "engine/desktop/MarksRenderer.hpp"

namespace Waystrike::Editor {

class EditorView : public Engine::DesktopTool {
 public:
  /// Grid steps of the gizmo's moves, units, and of its turns, degrees.
  static constexpr float kGrid = 0.5f, kTurnStep = 15;

  /// The level file `file` of `content`, shown in `world`. `editing`: the editor has the window
  /// from the start (`waystrike edit`); else the game plays until the switch key (F4).
  EditorView(Engine::ContentFolder content, std::filesystem::path file, bool editing);
  ~EditorView() override;

  /// Opens the file into the world now (`edit` does, before the window opens, to report a file
  /// that cannot be read); false with the reason.
  bool Load(Engine::World& world, std::string& error);
  /// The world whose input drives the editor: an input script is applied to it.
  Engine::World& InputWorld() { return input_.Home(); }
  /// Only the input script drives the editor: the window's own keys and mouse are left out, so
  /// that a session goes the same way however the desktop's pointer lies.
  void FollowScriptOnly() { scriptOnly_ = true; }
  LevelEditor* Model() { return editor_ ? &*editor_ : nullptr; }
  /// The last thing the editor said (a refusal, "Saved"), for the status line and tests.
  const std::string& Status() const { return status_; }

  void Open(Engine::World& world, const Engine::Window& window) override;
  bool Active() const override { return editing_; }
  bool Take(const SDL_Event& event) override;
  void Update(Engine::World& world, float realSeconds) override;
  const Engine::Camera& View() const override { return camera_.Get(); }
  void Draw(Engine::World& world, Engine::Vector2 pixels) override;
  void BeforePanels() override;
  void DrawPanels(Engine::World& world, Engine::Vector2 pixels) override;

 private:
  void Enter(Engine::World& world);
  void Act();
  void Click();
  void Drag();
  /// Runs a command and reports what it came to.
  void Do(const std::function<EditResult(LevelEditor&)>& edit);
  /// An object's entry: its own, or its nearest parent's that the file has.
  std::string EntryUnder(const Engine::Object* object) const;
  /// The object the pointer is over, in the view.
  std::string PickAtPointer() const;
  void Picked(const std::string& pointer);
  void FrameLevel();
  void Ground();
  void PlayFromSelection();
  bool PointerOnPanels() const;

  void DrawToolbar();
  void DrawTree();
  void DrawInspectorPanel();
  void DrawPalette();
  void DrawChecks();
  /// Begins a panel at a place and size of its own; its rectangle is kept for PointerOnPanels.
  bool BeginPanel(const char* title, Engine::Vector2 position, Engine::Vector2 size, int flags = 0);
  void EndPanel();

  Engine::ContentFolder content_;
  std::filesystem::path file_;
  bool editing_;
  bool scriptOnly_ = false;
  Engine::World* world_ = nullptr;
  std::optional<LevelEditor> editor_;
  EditorInput input_;
  FreeCamera camera_;
  Gizmo gizmo_;
  std::unique_ptr<Engine::MarksRenderer> marks_;
  Engine::Vector2 pixels_{1280, 720};
  Engine::Vector2 windowScale_{1, 1};
  bool snap_ = true;
  bool groundSnap_ = false;
  bool placed_ = false;        ///< the camera was placed over the level once
  bool played_ = false;        ///< the game ran since the model built the world
  bool revealSelection_ = false;
  bool linking_ = false;        ///< the next waypoint picked takes the selection
  bool playRequested_ = false;  ///< the toolbar's play button, for the next frame
  std::optional<ReferencePick> pick_;
  InspectorRequest request_;
  std::string status_;
  std::string playedFrom_;      ///< the waypoint the game was at when the editor took over
  std::vector<std::string> palette_;
  std::vector<CheckEntry> checks_;
  std::string checkedText_;
  Engine::Quaternion dragStart_{1, 0, 0, 0};
  Engine::Marks shown_;  ///< this frame's marks: their labels go with the panels
  /// Where the panels were last drawn, in window coordinates: the view takes no click there.
  struct PanelRect {
    Engine::Vector2 min, max;
  };
  std::vector<PanelRect> panels_;
};

}  // namespace Waystrike::Editor
