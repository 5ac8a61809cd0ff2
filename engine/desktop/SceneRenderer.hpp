// Draws the main camera's view of every enabled Renderer on a switched-on object: its glTF
// model or primitive shape in its "_Color" (white when unset; a model's own colours and
// textures, or the renderer's texture, are tinted by it) lit by one sun and a sky, plus its
// "_EmissionColor", fading into the camera's background colour with its fog. See-through
// colours are drawn after the solid ones, farthest first; the camera's sky fills what the solid
// ones leave.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <glm/mat4x4.hpp>
#include <string>

#include "engine/desktop/ModelCache.hpp"
#include "engine/desktop/ShaderProgram.hpp"
#include "engine/math/Math.hpp"

namespace Waystrike::Engine {

class Camera;
class Renderer;
class World;

class SceneRenderer {
 public:
  /// Models are read from `content`.
  SceneRenderer(const std::string& shaderHeader, ContentFolder content);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  /// Clears the screen of `pixels` and draws the world as its main camera sees it (only the
  /// background without one).
  void Draw(World& world, Vector2 pixels);
  /// Reads every model and texture again when next drawn.
  void ForgetModels();
  /// The camera's view and projection for a screen of `pixels`.
  static glm::mat4 ViewProjection(const Camera& camera, Vector2 pixels);
  /// The draw calls of the last frame drawn, the sky's included.
  int DrawCalls() const { return drawCalls_; }

 private:
  void DrawRenderer(const Renderer& renderer);
  void DrawSky(const Camera& camera, Vector2 pixels);
  /// A renderer's texture by name, read once; white for none or one that cannot be read.
  std::uint32_t Texture(const std::string& name);

  ShaderProgram program_;
  ShaderProgram sky_;
  ContentFolder content_;
  ModelCache models_;
  std::map<std::string, std::uint32_t> textures_;
  std::uint32_t skyArray_ = 0;
  int model_, viewProjection_, normalMatrix_, color_, emission_, toLight_, texture_, scale_, textureSize_, eye_,
      fogColor_, fogDistance_;
  std::array<GpuMesh, 6> meshes_{};
  int drawCalls_ = 0;
};

}  // namespace Waystrike::Engine
