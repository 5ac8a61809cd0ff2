// Draws the main camera's view of every enabled Renderer on a switched-on object: the
// primitive shapes in their "_Color" (white when unset) lit by one sun and a sky, plus their
// "_EmissionColor". See-through colours are drawn after the solid ones, farthest first.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>

#include "engine/desktop/ShaderProgram.hpp"
#include "engine/math/Math.hpp"

namespace Waystrike::Engine {

class Camera;
class Renderer;
class World;

class SceneRenderer {
 public:
  explicit SceneRenderer(const std::string& shaderHeader);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  /// Clears the screen of `pixels` and draws the world as its main camera sees it (only the
  /// background without one).
  void Draw(World& world, Vector2 pixels);

 private:
  struct GpuMesh {
    std::uint32_t vertexArray = 0;
    std::uint32_t vertices = 0;
    std::uint32_t indices = 0;
    std::int32_t count = 0;
  };
  void DrawRenderer(const Renderer& renderer);
  void WarnAboutModel(const Renderer& renderer);

  ShaderProgram program_;
  int model_, viewProjection_, normalMatrix_, color_, emission_, toLight_;
  std::array<GpuMesh, 5> meshes_{};
  std::set<std::string> warnedModels_;
};

}  // namespace Waystrike::Engine
