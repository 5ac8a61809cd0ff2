// Scenes by name: those registered in code, the content folder's through a scene source, the
// scene a frame asked for, and the switch itself (the old scene out, the new one built).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Waystrike::Engine {

class World;

/// Builds a scene's objects; objects created while it runs get their hooks only once it returns.
using SceneBuilder = std::function<void(World&)>;
/// Finds and prepares a scene by name: an empty builder (with `error` set) when it cannot, so
/// that a bad scene never replaces the current one.
using SceneSource = std::function<SceneBuilder(std::string_view name, std::string& error)>;

class SceneLoader {
 public:
  explicit SceneLoader(World& world) : world_(world) {}

  void Register(std::string name, SceneBuilder builder) { scenes_[std::move(name)] = std::move(builder); }
  void SetSource(SceneSource source) { source_ = std::move(source); }
  /// Asks for a load at the end of the frame; a bad name is logged and nothing is asked.
  void Request(std::string_view name);
  /// The load asked for, if any (at the end of a frame).
  void LoadRequested();
  /// Prepares the scene, then replaces the current one with it; false (logged) when it cannot
  /// be prepared, and the current scene stays.
  bool LoadNow(std::string_view name);
  const std::string& ActiveName() const { return active_; }

 private:
  /// Every root not kept across loads goes, switched-off hooks first.
  void Unload();
  /// Runs a scene's builder; its roots are published once it returns.
  void Build(const SceneBuilder& builder);

  World& world_;
  std::unordered_map<std::string, SceneBuilder> scenes_;
  SceneSource source_;
  std::string active_;
  std::string pending_;
  bool requested_ = false;
};

}  // namespace Waystrike::Engine
