// The editor's panels, placed where the level leaves room: the toolbar along the top, the object
// tree and the palette on the left, the inspector on the right, the checks along the bottom.
#include <imgui.h>

#include "editor/view/EditorView.hpp"
#include "engine/desktop/DebugOverlay.hpp"
#include "engine/desktop/HierarchyPanel.hpp"
#include "engine/desktop/SceneRenderer.hpp"

namespace Waystrike::Editor {

using namespace Engine;

namespace {

constexpr float kToolbarHeight = 58, kSideWidth = 250, kInspectorWidth = 390, kChecksHeight = 130;
constexpr ImGuiWindowFlags kPanelFlags = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse;

}  // namespace

// The position and size are imposed on each call, so the rectangle recorded here is the one drawn.
// PointerOnPanels tests clicks against these rectangles, so a panel begun any other way would let
// clicks through to the level.
bool EditorView::BeginPanel(const char* title, Vector2 position, Vector2 size, int flags) {
  ImGui::SetNextWindowPos({position.x, position.y}, ImGuiCond_Always);
  ImGui::SetNextWindowSize({size.x, size.y}, ImGuiCond_Always);
  ImGui::SetNextWindowBgAlpha(0.88f);
  panels_.push_back({position, position + size});
  return ImGui::Begin(title, nullptr, kPanelFlags | flags);
}

// ImGui wants End after every Begin, even one that returned false, so DrawPanels calls this
// outside its ifs.
void EditorView::EndPanel() { ImGui::End(); }

void EditorView::DrawPanels(World& world, Vector2 pixels) {
  (void)world;
  if (!editor_) return;
  // The rectangles are collected afresh on each draw; the next Update still reads them from the
  // last one.
  panels_.clear();
  DebugOverlay::DrawLabels(shown_, SceneRenderer::ViewProjection(camera_.Get(), pixels));
  // Panels are laid out in window coordinates, not pixels: 2560 by 1440 pixels at a scale of 0.5
  // give a window of 1280 by 720.
  const Vector2 window = pixels * windowScale_;
  const float below = window.y - kToolbarHeight;
  if (BeginPanel("Level editor", {0, 0}, {window.x, kToolbarHeight}, ImGuiWindowFlags_NoTitleBar)) DrawToolbar();
  EndPanel();
  // The tree and the palette split the left column 62 to 38. In a window 720 high, below is 662,
  // so the tree takes about 410 and the palette about 252.
  if (BeginPanel("Objects", {0, kToolbarHeight}, {kSideWidth, below * 0.62f})) DrawTree();
  EndPanel();
  if (BeginPanel("Templates", {0, kToolbarHeight + below * 0.62f}, {kSideWidth, below * 0.38f})) DrawPalette();
  EndPanel();
  if (BeginPanel("Inspector", {window.x - kInspectorWidth, kToolbarHeight}, {kInspectorWidth, below})) DrawInspectorPanel();
  EndPanel();
  // A window 1280 wide leaves 1280 - 250 - 390 = 640 for the checks. Under 740 the floor of 100
  // takes over, and the panel runs beneath or over the inspector.
  const float checksWidth = std::max(100.0f, window.x - kSideWidth - kInspectorWidth);
  if (BeginPanel("Checks", {kSideWidth, window.y - kChecksHeight}, {checksWidth, kChecksHeight})) DrawChecks();
  EndPanel();
  revealSelection_ = false;
}

void EditorView::DrawToolbar() {
  const EditHistory& history = editor_->History();
  const std::string undo = history.CanUndo() ? "Undo " + history.UndoName() : "Undo";
  const std::string redo = history.CanRedo() ? "Redo " + history.RedoName() : "Redo";
  const std::string selected = editor_->Selected();
  ImGui::BeginDisabled(!history.CanUndo());
  // Commands are only stored here and run by the next Update. Running one at once would rebuild
  // the world while the tree and the inspector still have its objects to draw. There is one slot,
  // so a later request in the same frame replaces an earlier one.
  if (ImGui::Button(undo.c_str())) request_.edit = [](LevelEditor& editor) { return editor.Undo(); };
  ImGui::EndDisabled();
  ImGui::SameLine();
  ImGui::BeginDisabled(!history.CanRedo());
  if (ImGui::Button(redo.c_str())) request_.edit = [](LevelEditor& editor) { return editor.Redo(); };
  ImGui::EndDisabled();
  ImGui::SameLine();
  if (ImGui::Button(editor_->Document().Modified() ? "Save*" : "Save")) {
    // Saving does not rebuild the world, so it needs no request. An empty string means success.
    const std::string problem = editor_->Save();
    status_ = problem.empty() ? "Saved " + file_.filename().string() : "Not saved: " + problem;
  }
  ImGui::SameLine();
  int mode = gizmo_.Mode() == GizmoMode::Move ? 0 : 1;
  ImGui::RadioButton("move (M)", &mode, 0);
  ImGui::SameLine();
  ImGui::RadioButton("rotate (R)", &mode, 1);
  // The gizmo owns the mode; the buttons edit a local copy that is written back on every draw, so
  // the M and R keys and the buttons stay in step.
  gizmo_.SetMode(mode == 0 ? GizmoMode::Move : GizmoMode::Rotate);
  ImGui::SameLine();
  ImGui::Checkbox("grid (X)", &snap_);
  ImGui::SameLine();
  ImGui::Checkbox("to ground", &groundSnap_);
  // These commands need an object to work on. The lambdas capture its pointer by value because
  // they run a frame later, when this local is gone.
  ImGui::BeginDisabled(selected.empty());
  ImGui::SameLine();
  if (ImGui::Button("waypoint after (N)"))
    request_.edit = [selected](LevelEditor& editor) { return editor.AddWaypointAfter(selected); };
  ImGui::SameLine();
  if (ImGui::Button("duplicate")) request_.edit = [selected](LevelEditor& editor) { return editor.Duplicate(selected); };
  ImGui::SameLine();
  if (ImGui::Button("delete")) request_.edit = [selected](LevelEditor& editor) { return editor.Delete(selected); };
  ImGui::SameLine();
  if (ImGui::Button("link to waypoint (L)")) {
    linking_ = true;
    status_ = "Pick the waypoint to link it to";
  }
  ImGui::EndDisabled();
  ImGui::SameLine();
  // Played at the next frame's start: the game's hooks must not run under the panels' rows.
  if (ImGui::Button("play from here (F5)")) playRequested_ = true;
  ImGui::TextUnformatted(status_.empty() ? "Right button: look; W A S D Q E: fly; F: frame the selection; F4: play" : status_.c_str());
}

void EditorView::DrawTree() {
  HierarchyChoice choice;
  choice.selected = editor_->SelectedObject();
  choice.reveal = revealSelection_;
  choice.fields = false;
  DrawHierarchy(*world_, choice);
  // A row acts like a click in the view, so it can also complete a pending reference pick or link.
  // EntryUnder turns an object inside a template into the entry that places it.
  if (choice.clicked != nullptr) Picked(EntryUnder(choice.clicked));
}

void EditorView::DrawInspectorPanel() {
  if (pick_) ImGui::TextColored({1, 0.8f, 0.2f, 1}, "Picking %s: click an object", pick_->field.c_str());
  DrawInspector(*editor_, request_);
}

void EditorView::DrawPalette() {
  // The list is fetched once and then kept, so templates added to the content later do not show up
  // in this session.
  if (palette_.empty()) palette_ = editor_->Palette();
  ImGui::TextDisabled("Click to place in front of the view");
  for (const std::string& path : palette_) {
    if (!ImGui::Selectable(path.c_str())) continue;
    const Object& eye = camera_.Get().GetObject();
    // The place is fixed at the click, 8 units ahead of the eye: from (0, 2, 0) looking along +z
    // it is (0, 2, 8). Flying on before the command runs does not shift it.
    const Vector3 at = eye.Position() + eye.Forward() * 8.0f;
    request_.edit = [path, at](LevelEditor& editor) { return editor.AddFromTemplate(path, "", at); };
  }
}

void EditorView::DrawChecks() {
  // The check is repeated only when the text differs from the text last checked, not on each draw.
  // A change in the content folder alone does not trigger it.
  if (checkedText_ != editor_->Document().Text()) {
    checks_ = editor_->Check();
    checkedText_ = editor_->Document().Text();
  }
  if (checks_.empty()) ImGui::TextColored({0.5f, 1, 0.5f, 1}, "No errors, no notes");
  for (std::size_t i = 0; i < checks_.size(); ++i) {
    const CheckEntry& entry = checks_[i];
    // ImGui derives a row's identity from its label, so the index keeps two entries with the same
    // text apart.
    ImGui::PushID(static_cast<int>(i));
    ImGui::PushStyleColor(ImGuiCol_Text, entry.note ? ImVec4(1, 0.85f, 0.3f, 1) : ImVec4(1, 0.4f, 0.4f, 1));
    const std::string line = (entry.note ? "note: " : "error: ") + entry.pointer + ": " + entry.message;
    if (ImGui::Selectable(line.c_str()) && !entry.objectPointer.empty()) {
      editor_->Select(entry.objectPointer);
      revealSelection_ = true;
    }
    ImGui::PopStyleColor();
    ImGui::PopID();
  }
}

}  // namespace Waystrike::Editor
