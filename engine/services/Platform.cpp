#include "engine/services/Platform.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.hpp"

extern char** environ;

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

// Control characters shown as escapes, so that a refused address reads on one log line.
std::string Printable(std::string_view text) {
  std::string shown;
  for (char c : text) {
    if (IsControl(c)) shown += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
    else shown += c;
  }
  return shown;
}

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

}  // namespace

Platform::Platform(World& world) : world_(world) {
  const char* handler = std::getenv("WAYSTRIKE_URL_HANDLER");
  urlHandler_ = handler != nullptr ? handler : "xdg-open";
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
               Printable(address));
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
  handlers_.push_back({pid, urlHandler_, std::string(address)});
  return true;
}

void Platform::Quit() { world_.RequestQuit(); }

void Platform::EndFrame() {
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
}

}  // namespace Waystrike::Engine
