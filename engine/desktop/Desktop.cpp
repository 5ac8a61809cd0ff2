// The desktop main loop: events to input, one world step per frame at real time (at most a
// third of a second, so a stall does not leap the game ahead), then the 3D view, the interface,
// the advert overlay and the debug overlay.
#include "engine/desktop/Desktop.hpp"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <chrono>
#include <optional>

#include "engine/audio/Audio.hpp"
#include "engine/audio/RecordingAudioBackend.hpp"
#include "engine/desktop/AdvertOverlay.hpp"
#include "engine/desktop/DebugOverlay.hpp"
#include "engine/desktop/DesktopInput.hpp"
#include "engine/desktop/DesktopTool.hpp"
#include "engine/desktop/InputRecorder.hpp"
#include "engine/desktop/InterfaceRenderer.hpp"
#include "engine/desktop/LiveReload.hpp"
#include "engine/desktop/OpenAlAudioBackend.hpp"
#include "engine/desktop/PointerSources.hpp"
#include "engine/desktop/SceneRenderer.hpp"
#include "engine/desktop/Screenshot.hpp"
#include "engine/desktop/StepTimer.hpp"
#include "engine/desktop/Window.hpp"
#include "engine/base/Log.hpp"
#include "engine/settings/Settings.hpp"
#include "engine/scene/PointerDevices.hpp"
#include "engine/scene/World.hpp"
#include "engine/services/AdvertService.hpp"
#include "engine/services/DesktopShareBackend.hpp"
#include "engine/services/JavaBridge.hpp"
#include "engine/services/Platform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Ui.hpp"
#include "engine/ui/UiLayout.hpp"

namespace Waystrike::Engine {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kLongestFrame = 1.0 / 3.0;

/// Looked up each time: the game may have installed another share backend in between.
DesktopShareBackend* DesktopShare(World& world) {
  return dynamic_cast<DesktopShareBackend*>(&world.Extension<JavaBridge>().Backend());
}

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

/// The front end's hold on one world for one run; it hands the world's services back as it
/// found them (recording audio, no clipboard) when the run ends.
class Frontend {
 public:
  Frontend(World& world, const DesktopOptions& options, Window& window);
  ~Frontend();
  Frontend(const Frontend&) = delete;
  Frontend& operator=(const Frontend&) = delete;

  int Run();

 private:
  /// One frame; false once the window was closed or the world asked to quit.
  bool Frame();
  /// False once the window was closed.
  bool PollEvents();
  void Feed(const SDL_Event& event);
  /// A press and release of the primary button over one interface button clicks it.
  void ClickInterface(const SDL_Event& event);
  void FollowWindowSize();
  /// A window event that hides or shows the window (others are ignored).
  void FollowVisibility(int change);
  /// Names the running scene in the window's title, also after a scene load.
  void FollowScene();
  float NextFrameTime();
  /// Steps the world unless paused; true when it stepped.
  bool StepWorld(FrameReport& report);
  void Draw();
  /// The tool while it has the window, else null.
  DesktopTool* ActiveTool() const { return options_.tool != nullptr && options_.tool->Active() ? options_.tool : nullptr; }

  World& world_;
  /// A copy: in a browser the loop runs on long after the caller's options are gone.
  const DesktopOptions options_;
  Window& window_;
  DesktopInput input_;
  PointerSources pointers_;
  SceneRenderer scene_;
  InterfaceRenderer interface_;
  AdvertOverlay adverts_;
  DebugOverlay overlay_;
  StepTimer& timer_;
  std::optional<InputRecorder> recorder_;
  std::optional<LiveReload> reload_;
  Ref<Button> pressed_;
  std::string titledScene_;
  std::uint64_t lastFrame_ = 0;
  int frames_ = 0;  // frames run, numbered from 1
};

Frontend::Frontend(World& world, const DesktopOptions& options, Window& window)
    : world_(world),
      options_(options),
      window_(window),
      input_(world.GetInput(), options.mobile),
      pointers_(world.Extension<PointerDevices>(), input_),
      scene_(window.ShaderHeader(), ContentFolder::Of(options.content)),
      interface_(window.ShaderHeader(), options.font),
      adverts_(world, options.showAdverts),
      overlay_(window, options.overlay, options.paused),
      timer_(StepTimer::For(world)) {
  world.Extension<Platform>().SetMobile(options.mobile);
  if (DesktopShareBackend* share = DesktopShare(world)) {
    share->SetClipboard([](std::string_view text) { Window::SetClipboard(std::string(text)); });
  }
  OpenAlAudioBackend::Install(world, options.audioDevice);
  if (!options.record.empty()) recorder_.emplace(options.record, options.seed, options.mobile);
  // A reload would change the level under a recording; recording wins.
  if (options.watch && !recorder_) reload_.emplace(ContentFolder::Of(options.content));
  FollowWindowSize();
  FollowScene();
  if (options.tool != nullptr) options.tool->Open(world, window);
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  input_.SetPointer(x, y);
}

Frontend::~Frontend() {
  if (DesktopShareBackend* share = DesktopShare(world_)) share->SetClipboard({});
  Audio& audio = world_.Extension<Audio>();
  if (audio.Recording() == nullptr) audio.SetBackend(std::make_unique<RecordingAudioBackend>(world_.GetTime()));
}

#ifdef __EMSCRIPTEN__

// The browser calls one frame per animation frame; this returns at once.
int Frontend::Run() {
  if (options_.onStarted) options_.onStarted();
  lastFrame_ = SDL_GetPerformanceCounter();
  emscripten_set_main_loop_arg(
      [](void* frontend) {
        if (static_cast<Frontend*>(frontend)->Frame()) return;
        emscripten_cancel_main_loop();
        // The page takes over again (web/page/pre.js): a quit game is no frozen page.
        EM_ASM(if (Module.onQuit) Module.onQuit(););
      },
      this, 0, false);
  return 0;
}

#else

int Frontend::Run() {
  if (options_.onStarted) options_.onStarted();
  lastFrame_ = SDL_GetPerformanceCounter();  // setting up is not part of the first frame
  for (int frame = 0; options_.maxFrames <= 0 || frame < options_.maxFrames; ++frame) {
    if (!Frame()) break;
  }
  bool stored = !recorder_ || recorder_->Write();
  if (!options_.screenshot.empty()) {
    Draw();  // the back buffer of a presented frame is gone; the world has not moved since
    stored = WriteScreenshot(options_.screenshot, window_.PixelSize()) && stored;
  }
  return world_.GetSettings().SaveAtExit() && stored ? 0 : 1;
}

#endif

bool Frontend::Frame() {
  const Clock::time_point start = Clock::now();
  FrameReport report;
  report.frame = ++frames_;
  overlay_.SetTool(ActiveTool());
  if (!PollEvents()) return false;
  if (reload_ && reload_->Poll(world_)) {
    scene_.ForgetModels();
    interface_.ForgetTextures();
    if (options_.onReload) options_.onReload();
  }
  report.stepped = StepWorld(report);
  FollowScene();
  const Clock::time_point drawn = Clock::now();
  Draw();
  window_.Present();
  report.drawSeconds = SecondsSince(drawn);
  report.frameSeconds = SecondsSince(start);
  overlay_.Record(report);
  if (options_.onFrame) options_.onFrame(report);
  return !world_.QuitRequested() && !(options_.done && options_.done());
}

bool Frontend::StepWorld(FrameReport& report) {
  const float real = NextFrameTime();
  if (world_.Extension<Platform>().InBackground()) return false;
  if (DesktopTool* tool = options_.tool) {
    tool->Update(world_, real);
    if (tool->Active()) return false;
  }
  // A full-screen advert covers the app, which stands still behind it as a phone's would (no
  // time, routines or input); only the advert's own events still arrive.
  if (AdvertService& adverts = world_.Extension<AdvertService>(); adverts.FullScreenShowing()) {
    adverts.EndFrame();
    return false;
  }
  if (overlay_.Paused() && !overlay_.TakeStep()) return false;
  const float dt = overlay_.Paused() ? DebugOverlay::kStepTime : real * overlay_.Speed();
  timer_.Step(world_, dt);
  if (recorder_) recorder_->AfterStep(world_, dt);
  report.logicSeconds = timer_.LogicSeconds();
  report.physicsSeconds = timer_.PhysicsSeconds();
  return true;
}


bool Frontend::PollEvents() {
  bool open = true;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_QUIT || (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
      open = false;
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      FollowWindowSize();
    } else if (event.type == SDL_WINDOWEVENT) {
      FollowVisibility(event.window.event);
    } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0 &&
               options_.resizable) {
      window_.SetFullscreen(!window_.Fullscreen());
      FollowWindowSize();
    } else if (const bool overlay = overlay_.Take(event); options_.tool != nullptr && options_.tool->Take(event)) {
      // The tool had it (it sees what the overlay had too: its panels are drawn with the overlay's UI).
    } else if (!overlay && !adverts_.Take(event)) {
      Feed(event);
    }
  }
  pointers_.Poll();
  return open;
}

// Out of view the world stands still; back in view its clock starts from now, not from the
// moment it left (a browser draws no frames for a hidden page at all).
void Frontend::FollowVisibility(int change) {
  Platform& platform = world_.Extension<Platform>();
  if (change == SDL_WINDOWEVENT_HIDDEN || change == SDL_WINDOWEVENT_MINIMIZED) {
    platform.SetInBackground(true);
  } else if ((change == SDL_WINDOWEVENT_SHOWN || change == SDL_WINDOWEVENT_RESTORED) && platform.InBackground()) {
    platform.SetInBackground(false);
    lastFrame_ = SDL_GetPerformanceCounter();
  }
}

void Frontend::Feed(const SDL_Event& event) {
  input_.Feed(event);
  pointers_.Feed(event);
  ClickInterface(event);
}

void Frontend::ClickInterface(const SDL_Event& event) {
  if ((event.type != SDL_MOUSEBUTTONDOWN && event.type != SDL_MOUSEBUTTONUP) || event.button.button != SDL_BUTTON_LEFT)
    return;
  Button* over = Ui::ButtonAt(world_, world_.GetInput().PointerPosition());
  if (event.type == SDL_MOUSEBUTTONDOWN) {
    pressed_ = over;
    return;
  }
  if (over == nullptr || over != pressed_.Get()) return;
  pressed_ = nullptr;
  const std::string path = over->GetObject().Path();
  World* world = &world_;
  world_.PostInterfaceEvent([world, path] { Ui::ClickButtonByPath(*world, path); });
  if (recorder_) recorder_->Click(path);
}

void Frontend::FollowWindowSize() {
  const Vector2 pixels = window_.PixelSize();
  world_.SetScreenSize(pixels);
  input_.SetWindowSize(window_.Size(), pixels);
  UiLayout& layout = world_.Extension<UiLayout>();
  // A thumb's size on a touch screen, in the screen's points (CSS pixels on the web): the
  // window's size is in points, its drawable in pixels.
  if (options_.mobile) layout.SetMinimumScale(pixels.x / std::max(1.0f, window_.Size().x) * UiLayout::kPhonePointsPerUnit);
  // At once, not at the end of the next step: a world standing still has none.
  layout.LayOut();
}

void Frontend::FollowScene() {
  const std::string& scene = world_.ActiveSceneName();
  if (scene == titledScene_) return;
  titledScene_ = scene;
  window_.SetTitle(scene.empty() ? options_.title : options_.title + ": " + scene);
}

float Frontend::NextFrameTime() {
  const std::uint64_t now = SDL_GetPerformanceCounter();
  const double seconds = static_cast<double>(now - lastFrame_) / static_cast<double>(SDL_GetPerformanceFrequency());
  lastFrame_ = now;
  if (options_.frameTime > 0) return options_.frameTime;
  return static_cast<float>(std::min(seconds, kLongestFrame));
}

void Frontend::Draw() {
  const Vector2 pixels = window_.PixelSize();
  if (DesktopTool* tool = ActiveTool()) {
    // The level as the tool's camera sees it, without the game's interface.
    scene_.Draw(world_, pixels, &tool->View());
    tool->Draw(world_, pixels);
    overlay_.Draw(world_, pixels);
    return;
  }
  scene_.Draw(world_, pixels);
  interface_.Begin(pixels);
  interface_.DrawCanvases(world_);
  adverts_.Draw(interface_, pixels);
  if (reload_) reload_->Draw(interface_, pixels);
  interface_.End();
  overlay_.Draw(world_, pixels);
}

}  // namespace

#ifdef __EMSCRIPTEN__

// The main loop outlives this call: the window and the front end stay for the page's life.
int RunDesktop(World& world, const DesktopOptions& options) {
  static std::unique_ptr<Window> window;
  static std::unique_ptr<Frontend> frontend;
  if (window != nullptr) return 1;  // one world a page
  window = Window::Open(options);
  if (window == nullptr) return 1;
  frontend = std::make_unique<Frontend>(world, options, *window);
  return frontend->Run();
}

#else

int RunDesktop(World& world, const DesktopOptions& options) {
  DesktopOptions opened = options;
  // A recording keeps the screen size it starts with, which the replay is given.
  if (!options.record.empty()) opened.resizable = false;
  const std::unique_ptr<Window> window = Window::Open(opened);
  if (window == nullptr) return 1;
  Frontend frontend(world, opened, *window);
  return frontend.Run();
}

#endif

}  // namespace Waystrike::Engine
