// What the program asks of the system it runs on: opening a web address with the desktop's
// handler (the browser's window.open on the web build), quitting, and whether it runs as (or emulates) a phone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/World.hpp"

namespace Waystrike::Engine {

class Platform : public WorldExtension {
 public:
  /// The handler is "xdg-open" ("window.open" on the web build, the only one there) unless the
  /// environment variable WAYSTRIKE_URL_HANDLER names another.
  explicit Platform(World& world);

  /// True when `address` may be opened: http:// or https:// with something after it and no
  /// control characters.
  static bool IsOpenableUrl(std::string_view address);
  /// Runs the handler as its own program with `address` as its one argument (never through a
  /// shell) and returns at once. Refused addresses and handlers that cannot start are logged
  /// as errors naming them; false then.
  bool OpenUrl(std::string_view address);
  /// The program that opens web addresses, looked up on PATH. Empty: addresses are checked and
  /// traced but not opened (headless runs).
  void SetUrlHandler(std::string program) { urlHandler_ = std::move(program); }
  const std::string& UrlHandler() const { return urlHandler_; }
  /// Handlers started and not yet ended.
  std::size_t RunningHandlers() const { return handlers_.size(); }

  /// A short buzz of the device, where it has one (a phone's browser); nothing elsewhere.
  void Vibrate(int milliseconds);
  /// Ends the main loop after this frame (traced as "quit").
  void Quit();

  /// Off on desktop; on when a phone is emulated (mouse as touch).
  bool IsMobile() const { return mobile_; }
  void SetMobile(bool mobile) { mobile_ = mobile; }
  /// On in the web build's page: web addresses and adverts follow the listing's web entries.
  bool IsWeb() const { return web_; }
  void SetWeb(bool web) { web_ = web; }
  /// The front end's word that the program went out of view (a hidden page, a minimised
  /// window) or came back; the world does not step in between.
  void SetInBackground(bool background);
  bool InBackground() const { return background_; }
  /// True in the first frame after coming back, so that the game can show its pause screen.
  bool BackFromBackground() const { return back_; }

  /// Collects ended handlers and reports those that failed.
  void EndFrame() override;

 private:
  struct Handler {
    int pid;
    std::string program;
    std::string address;
  };

  World& world_;
  std::string urlHandler_;
  bool mobile_ = false;
  bool web_ = false;
  bool background_ = false;
  bool back_ = false;
  std::vector<Handler> handlers_;
};

}  // namespace Waystrike::Engine
