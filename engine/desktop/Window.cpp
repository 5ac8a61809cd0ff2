// SDL window and GL context set-up, presentation and the clipboard.
#include "engine/desktop/Window.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>

#include "engine/base/Log.hpp"
#include "engine/desktop/Desktop.hpp"

namespace Waystrike::Engine {
namespace {

struct ContextKind {
  int profile;
  int major;
  int minor;
  const char* shaderHeader;
};

constexpr ContextKind kContextKinds[] = {
#ifndef __EMSCRIPTEN__  // a browser offers WebGL 2 alone, which is OpenGL ES 3.0
    {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, "#version 330 core\n"},
#endif
    {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, "#version 300 es\nprecision mediump float;\n"},
};

/// With vertical sync asked for but not given by the display, frames are spaced at least this
/// far apart so that the loop does not spin a core.
constexpr double kShortestFrame = 1.0 / 240.0;

SDL_GLContext CreateContext(SDL_Window* window, const ContextKind& kind) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
  return SDL_GL_CreateContext(window);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const DesktopOptions& options) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    Log::Error("desktop: the window system could not start: {}", SDL_GetError());
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI |
                      (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) |
                      (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
  // Full screen takes the display's own size: without a window manager to stretch it, a window
  // made at the asked size would draw a smaller picture inside the screen.
  SDL_DisplayMode display{};
  const bool whole = options.fullscreen && SDL_GetDesktopDisplayMode(0, &display) == 0;
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), whole ? 0 : SDL_WINDOWPOS_CENTERED,
                                        whole ? 0 : SDL_WINDOWPOS_CENTERED,
                                        whole ? display.w : std::max(options.width, 1),
                                        whole ? display.h : std::max(options.height, 1), flags);
  if (window == nullptr) {
    Log::Error("desktop: no {}x{} window could be opened: {}", options.width, options.height, SDL_GetError());
    SDL_Quit();
    return nullptr;
  }
  for (const ContextKind& kind : kContextKinds) {
    if (SDL_GLContext context = CreateContext(window, kind)) {
      return std::unique_ptr<Window>(new Window(window, context, kind.shaderHeader, options.vsync));
    }
  }
  Log::Error("desktop: neither OpenGL 3.3 core nor OpenGL ES 3.0 is available: {}", SDL_GetError());
  SDL_DestroyWindow(window);
  SDL_Quit();
  return nullptr;
}

Window::Window(SDL_Window* window, void* context, std::string shaderHeader, bool vsync)
    : window_(window), context_(context), shaderHeader_(std::move(shaderHeader)), paced_(vsync) {
#ifdef __EMSCRIPTEN__
  synced_ = true;  // the browser calls each frame once per display frame
#else
  // Adaptive sync first, plain sync if the driver lacks it.
  if (vsync)
    synced_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
  else
    SDL_GL_SetSwapInterval(0);
#endif
  Log::Information("desktop: {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                   reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

Window::~Window() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

void Window::SetFullscreen(bool fullscreen) {
  SDL_DisplayMode display{};
  if (fullscreen && SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window_), &display) == 0) {
    windowed_ = Size();
    // Sized first: a full-screen window's own size is not changed any more, and without a window
    // manager nothing else makes it cover the display.
    SDL_SetWindowPosition(window_, 0, 0);
    SDL_SetWindowSize(window_, display.w, display.h);
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else if (!fullscreen && Fullscreen()) {
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, static_cast<int>(windowed_.x), static_cast<int>(windowed_.y));
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
}

bool Window::Fullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

Vector2 Window::Size() const {
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  return {width, height};
}

Vector2 Window::PixelSize() const {
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);
  return {width, height};
}

void Window::Present() {
  SDL_GL_SwapWindow(window_);
  if (paced_ && !synced_) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - lastPresent_) / frequency;
    if (elapsed < kShortestFrame) SDL_Delay(static_cast<Uint32>((kShortestFrame - elapsed) * 1000.0));
  }
  lastPresent_ = SDL_GetPerformanceCounter();
}

#ifdef __EMSCRIPTEN__

// The browser's share sheet where it has one, else its clipboard; both may refuse (no user
// gesture, no permission), which only the page's console shows.
EM_JS(void, ShareInBrowser, (const char* text), {
  const shared = UTF8ToString(text);
  const copy = () => navigator.clipboard && navigator.clipboard.writeText(shared).catch(e => console.warn(e));
  if (navigator.share) navigator.share({text: shared}).catch(e => e.name === "AbortError" || copy());
  else copy();
});

void Window::SetClipboard(const std::string& text) { ShareInBrowser(text.c_str()); }

#else

void Window::SetClipboard(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0)
    Log::Warning("desktop: the clipboard refused the text: {}", SDL_GetError());
}

#endif

}  // namespace Waystrike::Engine
