// The overlay's life with ImGui's SDL and OpenGL 3 back ends, its keys and its panels.
#include "engine/desktop/DebugOverlay.hpp"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <fmt/format.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>

#include "engine/desktop/DesktopTool.hpp"
#include "engine/desktop/HierarchyPanel.hpp"
#include "engine/desktop/SceneRenderer.hpp"
#include "engine/desktop/Window.hpp"
#include "engine/physics/Camera.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike::Engine {
namespace {

bool IsPointerEvent(Uint32 type) {
  return type == SDL_MOUSEMOTION || type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP ||
         type == SDL_MOUSEWHEEL;
}

bool IsKeyboardEvent(Uint32 type) { return type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_TEXTINPUT; }

// Without a line break `find` gives npos, and the whole text is returned.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

}  // namespace

// The context must exist before the settings and both back ends are touched. ImGui's renderer
// wants a single GLSL version line, so it gets only the first line of the shader header.
DebugOverlay::DebugOverlay(Window& window, bool shown, bool paused)
    : marks_(window.ShaderHeader()), shown_(shown), paused_(paused) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini left in the working folder
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForOpenGL(window.Handle(), window.Context());
  ImGui_ImplOpenGL3_Init(FirstLine(window.ShaderHeader()).c_str());
}

// The back ends keep their data in the context, so they shut down before it is destroyed.
DebugOverlay::~DebugOverlay() {
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

// The pointer is followed first, even while nothing is shown, so its position is right when the
// panel opens. The function keys work with the panel hidden too. Other events go to ImGui only
// when there is something to show, and are kept from the game only when ImGui wants that kind of
// input.
bool DebugOverlay::Take(const SDL_Event& event) {
  FollowPointer(event);
  if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
    const SDL_Keycode key = event.key.keysym.sym;
    if (key == SDLK_F1 || key == SDLK_F2 || key == SDLK_F3) {
      // Key repeats and releases change nothing but are still taken, so holding F3 asks for one
      // step, not a stream of them.
      if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
        if (key == SDLK_F1) shown_ = !shown_;
        if (key == SDLK_F2) paused_ = !paused_;
        if (key == SDLK_F3) paused_ = stepRequested_ = true;
      }
      return true;
    }
  }
  if (!shown_ && tool_ == nullptr) return false;
  ImGui_ImplSDL2_ProcessEvent(&event);
  const ImGuiIO& io = ImGui::GetIO();
  return (IsPointerEvent(event.type) && io.WantCaptureMouse) || (IsKeyboardEvent(event.type) && io.WantCaptureKeyboard);
}

// The overlay places the pointer where the events the game would get put it, rather than where
// the system says it is now, so that the two agree on who has it.
void DebugOverlay::FollowPointer(const SDL_Event& event) {
  if (event.type == SDL_MOUSEMOTION) {
    pointer_ = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
  } else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
    pointer_ = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
  } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_LEAVE) {
    // ImGui reads this position as no pointer at all, so nothing stays highlighted after the
    // pointer leaves the window.
    pointer_ = {-FLT_MAX, -FLT_MAX};
  }
}

// Reading the request also clears it, whether or not it is granted: F3 followed by F2 before this
// call gives false and leaves no step waiting for the next pause.
bool DebugOverlay::TakeStep() {
  const bool step = paused_ && stepRequested_;
  stepRequested_ = false;
  return step;
}

// A ring: the newest report replaces the oldest, and once the ring is full `next_` points at the
// oldest.
void DebugOverlay::Record(const FrameReport& report) {
  history_[static_cast<std::size_t>(next_)] = report;
  next_ = (next_ + 1) % kHistory;
}

void DebugOverlay::Draw(World& world, Vector2 pixels) {
  if (!shown_ && tool_ == nullptr) return;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  // Must come after the SDL back end's new frame, which may set its own pointer position, and
  // before ImGui's, which reads it.
  ImGui::GetIO().MousePos = {pointer_.x, pointer_.y};
  if (tool_ != nullptr) tool_->BeforePanels();
  ImGui::NewFrame();
  // The tool draws its own marks, through its own camera.
  if (showMarks_ && tool_ == nullptr) DrawMarks(world, pixels);
  if (tool_ != nullptr) tool_->DrawPanels(world, pixels);
  if (shown_) {
    ImGui::SetNextWindowPos({10, 10}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({430, 520}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.85f);
    if (ImGui::Begin("Waystrike debug (F1)")) {
      DrawTimes();
      DrawControls(world);
      DrawHierarchy(world);
    }
    // ImGui needs End after each Begin, even when Begin returns false for a collapsed window.
    ImGui::End();
  }
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DebugOverlay::DrawTimes() {
  FrameReport mean;
  std::array<float, kHistory> frameMs{};
  int counted = 0;
  for (int i = 0; i < kHistory; ++i) {
    // Starting at `next_` walks from the oldest report to the newest, so the graph runs left to
    // right in time.
    const FrameReport& each = history_[static_cast<std::size_t>((next_ + i) % kHistory)];
    frameMs[static_cast<std::size_t>(i)] = static_cast<float>(each.frameSeconds * 1000);
    // A report with frame 0 keeps its place in the graph but stays out of the mean.
    if (each.frame == 0) continue;
    ++counted;
    mean.frameSeconds += each.frameSeconds;
    mean.logicSeconds += each.logicSeconds;
    mean.physicsSeconds += each.physicsSeconds;
    mean.drawSeconds += each.drawSeconds;
  }
  // Averages and converts to milliseconds in one factor: 3 frames totalling 0.048 s give 0.048 ×
  // 333.3 = 16 ms. With no frames it is 0, which avoids dividing by zero.
  const double scale = counted > 0 ? 1000.0 / counted : 0;
  ImGui::Text("frame %.2f ms   logic %.2f   physics %.2f   draw %.2f", mean.frameSeconds * scale,
              mean.logicSeconds * scale, mean.physicsSeconds * scale, mean.drawSeconds * scale);
  // The graph's top is at least 20 ms, so small variations do not fill its height; a 35 ms frame
  // raises it to 35.
  const float top = std::max(20.0f, *std::max_element(frameMs.begin(), frameMs.end()));
  ImGui::PlotLines("##frames", frameMs.data(), kHistory, 0, fmt::format("last {} frames, 0 to {:.0f} ms", kHistory, top).c_str(),
                   0, top, {ImGui::GetContentRegionAvail().x, 60});
}

void DebugOverlay::DrawControls(World& world) {
  const Time& time = world.GetTime();
  ImGui::Text("scene %s   frame %llu   time %.2f s", world.ActiveSceneName().c_str(),
              static_cast<unsigned long long>(time.FrameCount()), time.TimeSinceStart());
  ImGui::Text("time scale %.3f (set by the game)", time.TimeScale());
  // Changes the overlay's own speed factor; the game's time scale above is only displayed.
  ImGui::SliderFloat("speed", &speed_, 0.1f, 4.0f, "%.2f x real time");
  ImGui::Checkbox("paused (F2)", &paused_);
  ImGui::SameLine();
  // Sets the same two flags as F3, so a step asked for while running also pauses.
  if (ImGui::Button("step (F3)")) paused_ = stepRequested_ = true;
  ImGui::SameLine();
  ImGui::Checkbox("editor marks", &showMarks_);
}

void DebugOverlay::DrawMarks(World& world, Vector2 pixels) {
  const Camera* camera = Camera::Main(world);
  if (camera == nullptr) return;
  const glm::mat4 viewProjection = SceneRenderer::ViewProjection(*camera, pixels);
  // Collected once and drawn with one matrix, so labels and shapes agree within the frame.
  const Marks marks = MarksRenderer::Collect(world);
  marks_.Draw(marks, viewProjection);
  DrawLabels(marks, viewProjection);
}

void DebugOverlay::DrawLabels(const Marks& marks, const glm::mat4& viewProjection) {
  // Labels go under the UI's windows, at their point on the screen.
  ImDrawList* labels = ImGui::GetBackgroundDrawList();
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  for (const Marks::Mark& mark : marks.All()) {
    if (mark.shape != Marks::Shape::Label) continue;
    const glm::vec4 clip = viewProjection * glm::vec4(mark.from, 1);
    // A point at or behind the camera has no place on the screen; dividing by a negative w would
    // mirror it into view.
    if (clip.w <= 0) continue;
    // Maps -1..1 to the display, with y flipped because ImGui counts down from the top: (0.5, 0.5)
    // on 1280×720 lands at (960, 180).
    const float x = (clip.x / clip.w * 0.5f + 0.5f) * display.x, y = (0.5f - clip.y / clip.w * 0.5f) * display.y;
    labels->AddText({x, y}, ImGui::ColorConvertFloat4ToU32({mark.color.r, mark.color.g, mark.color.b, mark.color.a}),
                    mark.text.c_str());
  }
}

}  // namespace Waystrike::Engine
