#include "engine/services/Platform.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.hpp"
#include "engine/base/PrintableText.hpp"

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace Waystrike::Engine {
namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
           return std::tolower(static_cast<unsigned char>(c)) == lower;
         });
}

bool IsControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}


#ifdef __EMSCRIPTEN__

/// The handler that stands for the browser itself.
constexpr const char* kBrowserHandler = "window.open";

// A new browsing context that cannot reach back into the game's page ("noopener" makes
// window.open return null, so a blocked pop-up cannot be told apart). Under node there is no
// window: the address is only traced.
EM_JS(void, OpenInBrowser, (const char* address), {
  if (typeof window !== "undefined") window.open(UTF8ToString(address), "_blank", "noopener,noreferrer");
});

// The page decides (web/page/pre.js): only a touch screen's browser with the vibration API buzzes.
EM_JS(void, VibrateInBrowser, (int milliseconds), {
  if (typeof Module !== "undefined" && Module.vibrate) Module.vibrate(milliseconds);
});

int Spawn(const std::string& program, const std::string& address, int& pid) {
  pid = 0;
  if (program != kBrowserHandler) return ENOSYS;  // no other programs can be run here
  OpenInBrowser(address.c_str());
  return 0;
}

#else

// The handler gets no input of ours, and its chatter must not mix with our standard output
// (run dumps go there); its errors still reach standard error.
int Spawn(std::string program, std::string address, int& pid) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t child = 0;
  const int result = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  pid = child;
  return result;
}

#endif

}  // namespace

Platform::Platform(World& world) : world_(world) {
  const char* handler = std::getenv("WAYSTRIKE_URL_HANDLER");
#ifdef __EMSCRIPTEN__
  urlHandler_ = handler != nullptr ? handler : kBrowserHandler;
#else
  urlHandler_ = handler != nullptr ? handler : "xdg-open";
#endif
}

bool Platform::IsOpenableUrl(std::string_view address) {
  const std::size_t schemeLength = StartsWithIgnoringCase(address, "https://") ? 8
                                   : StartsWithIgnoringCase(address, "http://") ? 7
                                                                                 : 0;
  if (schemeLength == 0 || address.size() == schemeLength) return false;
  return std::none_of(address.begin(), address.end(), IsControl);
}

bool Platform::OpenUrl(std::string_view address) {
  if (!IsOpenableUrl(address)) {
    Log::Error("web address '{}' refused: only http:// and https:// addresses without control characters are opened",
               PrintableText(address));
    return false;
  }
  world_.Trace("web address opened", {{"url", std::string(address)}, {"handler", urlHandler_}});
  if (urlHandler_.empty()) return true;
  int pid = 0;
  const int result = Spawn(urlHandler_, std::string(address), pid);
  if (result != 0) {
    Log::Error("web address '{}' not opened: handler '{}' did not start: {}", address, urlHandler_,
               std::strerror(result));
    return false;
  }
  if (pid != 0) handlers_.push_back({pid, urlHandler_, std::string(address)});
  return true;
}

void Platform::Vibrate([[maybe_unused]] int milliseconds) {
#ifdef __EMSCRIPTEN__
  VibrateInBrowser(milliseconds);
#endif
}

void Platform::Quit() { world_.RequestQuit(); }

void Platform::SetInBackground(bool background) {
  if (background == background_) return;
  background_ = background;
  back_ = !background;
  world_.Trace(background ? "background" : "foreground");
}

void Platform::EndFrame() {
  back_ = false;
#ifndef __EMSCRIPTEN__
  std::erase_if(handlers_, [](const Handler& handler) {
    int status = 0;
    const pid_t ended = waitpid(handler.pid, &status, WNOHANG);
    if (ended == 0) return false;
    if (ended == handler.pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
      Log::Warning("handler '{}' failed to open web address '{}' ({})", handler.program, handler.address,
                   WIFEXITED(status) ? "exit code " + std::to_string(WEXITSTATUS(status)) : std::string("killed"));
    }
    return true;
  });
#endif
}

}  // namespace Waystrike::Engine
