// The window's live reload: when a file the running level uses changes, the running scene is
// checked again and, when its files are sound, loaded anew. A file with errors keeps the
// running level; its errors are printed and shown at the top of the window until a reload works.
#pragma once

#include <string>
#include <vector>

#include "engine/desktop/SceneWatcher.hpp"
#include "engine/files/ContentFolder.hpp"
#include "engine/math/Math.hpp"

namespace Waystrike::Engine {

class InterfaceRenderer;
class World;

class LiveReload {
 public:
  /// Watches every file read from now on; one at a time.
  explicit LiveReload(ContentFolder content);
  ~LiveReload();
  LiveReload(const LiveReload&) = delete;
  LiveReload& operator=(const LiveReload&) = delete;

  /// Looks for changes; true when the scene was loaded again (drawing caches are stale).
  bool Poll(World& world);
  /// The errors of the last reload that failed, if any, over the top of the screen.
  void Draw(InterfaceRenderer& renderer, Vector2 pixels) const;
  const std::vector<std::string>& Errors() const { return errors_; }

 private:
  ContentFolder content_;
  SceneWatcher watcher_;
  std::vector<std::string> errors_;
  bool primed_ = false;  // the running scene's files are watched
};

}  // namespace Waystrike::Engine
