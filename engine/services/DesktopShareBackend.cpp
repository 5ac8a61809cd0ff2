/*
 * Keeps a copy of each intent, then gives a send intent's text, possibly empty, to any clipboard
 * callback.
 */
#include "engine/services/DesktopShareBackend.hpp"

#include "engine/services/JavaBridge.hpp"

namespace Waystrike::Engine {

void DesktopShareBackend::StartActivity(const Intent& intent) {
  started_.push_back(intent);
  if (clipboard_ && intent.action == JavaBridge::kActionSend) clipboard_(intent.Extra(JavaBridge::kExtraText));
}

}  // namespace Waystrike::Engine
