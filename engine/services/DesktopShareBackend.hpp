// Sharing on desktop: there is no share sheet, so each started intent is recorded and its
// message handed to the front end, which copies it to the clipboard.
#pragma once

#include <functional>

#include "engine/services/Intent.hpp"

namespace Waystrike::Engine {

class DesktopShareBackend : public ShareBackend {
 public:
  /// Every intent started, oldest first.
  const std::vector<Intent>& Started() const { return started_; }
  /// Receives the text of each shared message (the front end puts it on the clipboard).
  void SetClipboard(std::function<void(std::string_view text)> copy) { clipboard_ = std::move(copy); }

  void StartActivity(const Intent& intent) override;

 private:
  std::vector<Intent> started_;
  std::function<void(std::string_view)> clipboard_;
};

}  // namespace Waystrike::Engine
