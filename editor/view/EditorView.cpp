// The editor's frame: the pending command of the panels, the camera, the keys, clicks and drags
// in the view; then the marks and the gizmo over the level, and the panels (EditorPanels.cpp).
#include "editor/view/EditorView.hpp"

#include <SDL.h>
#include <imgui.h>

#include "core/WSKGameController.hpp"
#include "core/WSKWaypoint.hpp"
#include "editor/view/ScenePicking.hpp"
#include "editor/view/ViewMarks.hpp"
#include "engine/desktop/DebugOverlay.hpp"
#include "engine/desktop/SceneRenderer.hpp"
#include "engine/desktop/Window.hpp"

namespace Waystrike::Editor {

using namespace Engine;

namespace {

/// The view's pitch when the editor first looks over the level, degrees down.
constexpr float kOverviewPitch = 35;

}  // namespace

// camera_ is built on input_'s world, so input_ must stay declared before it. The level itself is
// not read until Load.
EditorView::EditorView(ContentFolder content, std::filesystem::path file, bool editing)
    : content_(std::move(content)), file_(std::move(file)), editing_(editing), camera_(input_.Home()) {}

EditorView::~EditorView() = default;

// False means the file could not be opened and editor_ stays empty. A file that opens but whose
// level does not load still returns true, with the load error shown in the status line.
bool EditorView::Load(World& world, std::string& error) {
  world_ = &world;
  editor_ = LevelEditor::Open(content_, file_, world, error);
  if (editor_ && !editor_->LoadError().empty()) status_ = editor_->LoadError();
  return editor_.has_value();
}

void EditorView::Open(World& world, const Window& window) {
  world_ = &world;
  marks_ = std::make_unique<MarksRenderer>(window.ShaderHeader());
  // The clamp to one pixel keeps the division below from dividing by zero when the window has no
  // area. A 1280 by 720 window with 2560 by 1440 pixels gives a scale of 0.5.
  const Vector2 pixels = glm::max(window.PixelSize(), Vector2(1));
  windowScale_ = window.Size() / pixels;
  input_.SetWindowSize(window.Size(), pixels);
  if (editing_) Enter(world);
}

// True keeps the event from the game. While editing, that holds for everything but a size change,
// even when only the script drives the editor and the event is dropped.
bool EditorView::Take(const SDL_Event& event) {
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F4) {
    // Auto-repeat is swallowed without switching, or holding F4 would flip between game and
    // editor.
    if (event.key.repeat == 0 && world_ != nullptr) editing_ ? PlayFromSelection() : Enter(*world_);
    return true;
  }
  if (event.type == SDL_KEYUP && event.key.keysym.sym == SDLK_F4) return true;
  if (!editing_) return false;
  if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) return false;
  if (!scriptOnly_) input_.Feed(event);
  return true;
}

void EditorView::Enter(World& world) {
  const WSKGameController* controller = world.FindFirst<WSKGameController>();
  const WSKWaypoint* at = controller != nullptr ? controller->currentWaypoint.Get() : nullptr;
  // Read before the rebuild below, which replaces the game's objects. The entry's pointer is kept
  // because a string outlives them.
  const std::string played = editor_ && at != nullptr ? EntryUnder(&at->GetObject()) : "";
  std::string error;
  if (!editor_) {
    if (!Load(world, error)) {
      status_ = error;
      return;
    }
  } else if (played_) {
    // The game changed the world: it is built from the file's text again, with the selection
    // and the undo history as they were.
    const std::string selected = editor_->Selected();
    editor_->Rebuild();
    editor_->Select(selected);
  }
  played_ = false;
  playedFrom_ = played;
  editing_ = true;
  // The level is framed on the first entry only, so coming back from play keeps the camera where
  // the level maker left it.
  if (!placed_) FrameLevel();
  placed_ = true;
}


void EditorView::PlayFromSelection() {
  if (!editor_ || world_ == nullptr) return;
  // The model builds the file's objects without their hooks; they join the scene now, and the
  // game starts with the next step.
  std::vector<Object*> roots;
  // Publishing runs hooks, which could change the world's roots, so the loop walks a copy of the
  // list.
  for (Object* root : world_->Roots()) roots.push_back(root);
  for (Object* root : roots) world_->Publish(*root);
  WSKGameController* controller = world_->FindFirst<WSKGameController>();
  const Object* selected = editor_->SelectedObject();
  // The selected waypoint comes first, then the one the game was at when the editor took over.
  // With neither, the controller keeps the waypoint the level gives it.
  WSKWaypoint* start = selected != nullptr ? selected->GetComponent<WSKWaypoint>() : nullptr;
  if (start == nullptr && !playedFrom_.empty()) {
    if (const Object* played = editor_->Map().ObjectAt(playedFrom_)) start = played->GetComponent<WSKWaypoint>();
  }
  if (controller != nullptr && start != nullptr) controller->currentWaypoint = start;
  status_ = start != nullptr ? "Playing from " + start->GetObject().Name() + " (F4: back to the editor)"
                             : "Playing (F4: back to the editor)";
  // A drag in progress is dropped, so it does not carry on when the editor returns. Setting
  // played_ makes the next Enter rebuild the level from the file's text.
  gizmo_.End();
  editing_ = false;
  played_ = true;
}

// The order matters: presses are latched before anything reads them, and the stored command runs
// before any live object is looked up, because it may replace them all.
void EditorView::Update(World& world, float realSeconds) {
  if (!editing_ || !editor_) return;
  pixels_ = glm::max(world.ScreenSize(), Vector2(1));
  input_.Home().SetScreenSize(pixels_);
  input_.BeginFrame(realSeconds);
  // The slot is emptied before the command runs, so the command runs once and a request made
  // meanwhile is not wiped.
  if (request_.edit) Do(std::exchange(request_.edit, {}));
  if (std::exchange(playRequested_, false)) {
    PlayFromSelection();
    // The world now belongs to the game, so the rest of the frame must not edit it.
    return;
  }
  if (request_.pick) {
    pick_ = std::exchange(request_.pick, std::nullopt);
    status_ = "Pick the object for " + pick_->field + " in the view or the tree";
  }
  // Looked up anew each frame, since a rebuild replaces the camera object.
  camera_.Follow(Camera::Main(world));
  // GetIO needs a context, and the editor can update without one.
  const bool typing = ImGui::GetCurrentContext() != nullptr && ImGui::GetIO().WantCaptureKeyboard;
  // A drag keeps the mouse with the view even when the pointer crosses a panel.
  camera_.Fly(input_, realSeconds, !typing, !PointerOnPanels() || gizmo_.Dragging());
  if (!typing) Act();
  const Input& in = input_.Get();
  if (gizmo_.Dragging()) {
    Drag();
  } else if (in.GetMouseButtonDown() && !PointerOnPanels()) {
    const Object* selected = editor_->SelectedObject();
    // The gizmo gets the press first; only a press that misses its handles selects. The rotation
    // is kept because Drag applies the whole turn to it each frame.
    if (selected != nullptr && gizmo_.Begin(camera_.Get(), selected->Position(), in.PointerPosition())) {
      dragStart_ = selected->Rotation();
    } else {
      Click();
    }
  }
}

// Unlike the toolbar, the keys run their commands at once through Do: no panel is being drawn
// here.
void EditorView::Act() {
  const std::string selected = editor_->Selected();
  if (input_.Chord(Keys::kUndo)) Do([](LevelEditor& editor) { return editor.Undo(); });
  if (input_.Chord(Keys::kRedo)) Do([](LevelEditor& editor) { return editor.Redo(); });
  if (input_.Chord(Keys::kSave)) {
    const std::string problem = editor_->Save();
    status_ = problem.empty() ? "Saved " + file_.filename().string() : "Not saved: " + problem;
  }
  if (input_.Chord(Keys::kDuplicate)) Do([selected](LevelEditor& editor) { return editor.Duplicate(selected); });
  if (input_.Pressed(Keys::kDelete)) Do([selected](LevelEditor& editor) { return editor.Delete(selected); });
  if (input_.Pressed(Keys::kAddWaypoint)) Do([selected](LevelEditor& editor) { return editor.AddWaypointAfter(selected); });
  if (input_.Pressed(Keys::kFrame)) {
    if (const Object* object = editor_->SelectedObject()) camera_.Frame(BoundsOf(*object));
  }
  if (input_.Pressed(Keys::kMoveTool)) gizmo_.SetMode(GizmoMode::Move);
  if (input_.Pressed(Keys::kRotateTool)) gizmo_.SetMode(GizmoMode::Rotate);
  if (input_.Pressed(Keys::kSnap)) snap_ = !snap_;
  if (input_.Pressed(Keys::kGround)) Ground();
  if (input_.Pressed(Keys::kLink) && !selected.empty()) {
    linking_ = true;
    status_ = "Pick the waypoint to link it to";
  }
  if (input_.Pressed(Keys::kPlay)) PlayFromSelection();
}

void EditorView::Click() { Picked(PickAtPointer()); }

std::string EditorView::PickAtPointer() const {
  // A ray that hits nothing yields an empty pointer, which Picked takes as a cancel or as
  // selecting nothing.
  const std::optional<Pick> hit = PickObject(*world_, camera_.Get().ScreenPointToRay(input_.Get().PointerPosition()));
  return hit ? EntryUnder(hit->object) : "";
}

std::string EditorView::EntryUnder(const Object* object) const {
  for (; object != nullptr; object = object->Parent()) {
    // An object inside a placed template already maps to the placing entry, so the climb is only
    // for objects the map does not know.
    if (const ObjectEntry* entry = editor_->Map().EntryOf(object)) return entry->pointer;
  }
  return "";
}

// One click serves one purpose: a pending reference pick first, then a pending link, then
// selection. A click on nothing ends the pick or link without an edit. Edits go through request_
// because the tree calls this in the middle of the panels.
void EditorView::Picked(const std::string& pointer) {
  if (pick_) {
    const ReferencePick pick = *std::exchange(pick_, std::nullopt);
    if (!pointer.empty()) request_.edit = SetPicked(pick, pointer);
    return;
  }
  if (linking_) {
    linking_ = false;
    const std::string object = editor_->Selected();
    if (!pointer.empty()) request_.edit = [object, pointer](LevelEditor& editor) { return editor.LinkToWaypoint(object, pointer); };
    return;
  }
  editor_->Select(pointer);
  revealSelection_ = true;
}

void EditorView::Drag() {
  Object* object = editor_->SelectedObject();
  const Input& in = input_.Get();
  // The selection can vanish during a drag, for instance through an undo key, which Act handles
  // first.
  if (object == nullptr) {
    gizmo_.End();
    return;
  }
  const Camera& camera = camera_.Get();
  const Vector2 pointer = in.PointerPosition();
  const bool moving = gizmo_.Mode() == GizmoMode::Move;
  const Vector3 position = gizmo_.MovedTo(camera, pointer, snap_ ? kGrid : 0);
  // The turn is measured from the start of the drag, and multiplying on the left applies it in
  // world space. A start of 30 degrees about y and a turn of 45 give 75.
  const Quaternion turned = gizmo_.Turn(camera, pointer, snap_ ? kTurnStep : 0) * dragStart_;
  // The live object follows the drag; the file changes once, on release.
  if (moving) object->SetPosition(position);
  else object->SetRotation(turned);
  // Until release only the live object changes. The single command after it makes the whole drag
  // one undo step.
  if (in.GetMouseButton() && !in.GetMouseButtonUp()) return;
  gizmo_.End();
  const Object* parent = object->Parent();
  const std::string pointerOf = editor_->Selected();
  if (moving) {
    Vector3 target = position;
    if (groundSnap_) {
      // The search starts half a unit up, so an object whose origin is level with the ground still
      // finds it. The live object already stands at position, so position.y minus the bottom of
      // its bounds is the origin's height above its base, which is kept above the ground.
      if (const std::optional<Vector3> ground = GroundBelow(*world_, position + Vector3(0, 0.5f, 0), object))
        target.y = ground->y + (position.y - BoundsOf(*object).min.y);
    }
    // The command takes a position relative to the parent; for a root that is the world position.
    // It is worked out before Do, whose rebuild replaces both object and parent.
    const Vector3 local = parent != nullptr ? parent->InverseTransformPoint(target) : target;
    Do([pointerOf, local](LevelEditor& editor) { return editor.Move(pointerOf, local); });
  } else {
    // Removes the parent's rotation: with the parent at 90 degrees about y and the object at 120,
    // the entry gets 30.
    const Quaternion local = parent != nullptr ? glm::inverse(parent->Rotation()) * turned : turned;
    const Vector3 degrees = Math::ToEuler(local);
    Do([pointerOf, degrees](LevelEditor& editor) { return editor.Rotate(pointerOf, degrees); });
  }
}

void EditorView::Ground() {
  Object* object = editor_->SelectedObject();
  if (object == nullptr) return;
  const std::optional<Vector3> ground = GroundBelow(*world_, object->Position() + Vector3(0, 0.5f, 0), object);
  if (!ground) {
    status_ = "No ground below " + object->Name();
    return;
  }
  Vector3 target = object->Position();
  // Sets the base of the bounds on the ground, not the origin. With the origin at 5, the base at 4
  // and the ground at 2, the new height is 2 + (5 - 4) = 3.
  target.y = ground->y + (target.y - BoundsOf(*object).min.y);
  const Object* parent = object->Parent();
  const Vector3 local = parent != nullptr ? parent->InverseTransformPoint(target) : target;
  const std::string pointer = editor_->Selected();
  Do([pointer, local](LevelEditor& editor) { return editor.Move(pointer, local); });
}

void EditorView::FrameLevel() {
  Bounds route;
  for (const WSKWaypoint* waypoint : world_->FindAllInHierarchy<WSKWaypoint>()) route.Add(waypoint->GetObject().Position());
  // A level without waypoints is framed by the bounds of all its roots instead.
  if (route.empty) {
    for (const Object* root : world_->Roots()) route.Add(BoundsOf(*root));
  }
  const Camera* main = Camera::Main(*world_);
  // Looking the same way as the game's camera; without one the yaw is 0.
  const float yaw = main != nullptr ? main->GetObject().EulerAngles().y : 0;
  camera_.Place(route.empty ? Vector3(0) : route.Centre(), kOverviewPitch, yaw);
  camera_.Follow(main);
  camera_.Frame(route);
}

// Every command passes through here, so refusals reach the status line. A success may have rebuilt
// the world: object pointers taken earlier must not be used afterwards, which is why callers pass
// entry pointers as strings.
void EditorView::Do(const std::function<EditResult(LevelEditor&)>& edit) {
  if (!editor_) return;
  const std::size_t before = editor_->History().Done();
  const EditResult result = edit(*editor_);
  if (!result.Ok()) {
    status_ = result.ToString();
    return;
  }
  revealSelection_ = true;
  // Only an undo lowers the count of done commands: from 5 to 4 reads "Undone". A redo from 4 to 5
  // reads "Done:" with the name of the command redone.
  status_ = editor_->History().Done() < before ? "Undone" : "Done: " + editor_->History().UndoName();
}

void EditorView::Draw(World& world, Vector2 pixels) {
  // marks_ exists only after Open, while Load can fill editor_ before there is a window.
  if (!editor_ || !marks_) return;
  const Camera& camera = camera_.Get();
  const Camera* main = Camera::Main(world);
  const Object* selected = editor_->SelectedObject();
  // Combines the game camera's field of view, or 60 without one, with the free camera's position.
  // The lower bound on the height avoids dividing by zero.
  const ViewShape shape{main != nullptr ? main->fieldOfView : 60, pixels.x / std::max(pixels.y, 1.0f), camera_.Position()};
  // Kept in a member because DrawPanels later draws the labels of these same marks.
  shown_ = EditorMarks(world, shape, selected);
  if (selected != nullptr) gizmo_.AddMarks(shown_, camera, selected->Position(), input_.Get().PointerPosition());
  marks_->Draw(shown_, SceneRenderer::ViewProjection(camera, pixels));
}

void EditorView::BeforePanels() {
  ImGuiIO& io = ImGui::GetIO();
  const Input& in = input_.Get();
  const Vector2 pointer = in.PointerPosition();
  // The input's pointer is in pixels with y up, ImGui's in window coordinates with y down. With
  // 1440 pixels of height and a scale of 0.5, (200, 1340) becomes (100, 50). Taking it from the
  // editor's input lets a script work the panels too.
  io.MousePos = {pointer.x * windowScale_.x, (pixels_.y - pointer.y) * windowScale_.y};
  // A press released within the same frame still counts as down, so ImGui does not miss a quick
  // click.
  io.MouseDown[0] = in.GetMouseButton() || in.GetMouseButtonDown();
}

bool EditorView::PointerOnPanels() const {
  const Vector2 pointer = input_.Get().PointerPosition();
  // Must match the conversion in BeforePanels, or a click could reach both a panel and the level.
  const Vector2 at(pointer.x * windowScale_.x, (pixels_.y - pointer.y) * windowScale_.y);
  for (const PanelRect& rect : panels_) {
    // The far edges are excluded, so a point on the border between two panels belongs to just one.
    if (at.x >= rect.min.x && at.y >= rect.min.y && at.x < rect.max.x && at.y < rect.max.y) return true;
  }
  return false;
}

}  // namespace Waystrike::Editor
