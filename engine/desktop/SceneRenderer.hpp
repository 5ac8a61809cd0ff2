// Draws the main camera's view of every enabled Renderer on a switched-on object: its glTF
// model or primitive shape in its "_Color" (white when unset; a model's own colours and
// textures, or the renderer's texture, are tinted by it) lit by one sun and a sky, plus its
// "_EmissionColor", fading into the camera's background colour with its fog. See-through
// colours are drawn after the solid ones, farthest first; the camera's sky fills what the solid
// ones leave. Renderers come from the world's RendererList; those wholly outside the view are
// left out, and the rest drawn instanced, one draw for each mesh and texture.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <glm/mat4x4.hpp>
#include <string>
#include <vector>

#include "engine/desktop/InstanceBatches.hpp"
#include "engine/desktop/ModelCache.hpp"
#include "engine/desktop/ShaderProgram.hpp"
#include "engine/math/Math.hpp"

namespace Waystrike::Engine {

class Camera;
class Renderer;
class ViewFrustum;
class World;

class SceneRenderer {
 public:
  /// Models are read from `content`.
  SceneRenderer(const std::string& shaderHeader, ContentFolder content);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  /// Clears the screen of `pixels` and draws the world as its main camera sees it (only the
  /// background without one), or as `view` sees it (a camera of another world: an editor's)
  /// with the main camera's background and sky and its own fog (an editor sees the whole level),
  /// every renderer switched on in the hierarchy, whether its hooks ran or not.
  void Draw(World& world, Vector2 pixels, const Camera* view = nullptr);
  /// Reads every model and texture again when next drawn.
  void ForgetModels();
  /// The camera's view and projection for a screen of `pixels`.
  static glm::mat4 ViewProjection(const Camera& camera, Vector2 pixels);
  /// The draw calls of the last frame drawn, the sky's included.
  int DrawCalls() const { return drawCalls_; }
  /// Off, every renderer is drawn by a call of its own in the list's order and none is left
  /// out: slower, and the picture that batching and culling must give.
  void SetBatching(bool batching) { batching_ = batching; }

 private:
  /// This frame's batches: of the switched-on renderers, or with `everyRendererOn` of every
  /// renderer switched on in the hierarchy, hooks run or not (an editor's view of the level as
  /// its file has it: a search of every component).
  void GatherAll(World& world, bool everyRendererOn, const ViewFrustum& frustum, Vector3 eye);
  /// Puts the renderer's shape or model parts into this frame's batches.
  void Gather(const Renderer& renderer, const ViewFrustum& frustum, Vector3 eye);
  void Place(const GpuMesh& mesh, std::uint32_t texture, MeshInstance instance, bool solid, float distance,
             const ViewFrustum& frustum);
  /// Sorts the see-through instances from the farthest in, into their batches.
  void OrderSeeThrough();
  void DrawSky(const Camera& camera, const Camera& look, Vector2 pixels);
  /// A renderer's texture by name, read once; white for none or one that cannot be read.
  std::uint32_t Texture(const std::string& name);

  ShaderProgram program_;
  ShaderProgram sky_;
  ContentFolder content_;
  ModelCache models_;
  std::map<std::string, std::uint32_t> textures_;
  std::uint32_t skyArray_ = 0;
  int viewProjection_, toLight_, texture_, eye_, fogColor_, fogDistance_;
  std::array<GpuMesh, 6> meshes_{};
  std::uint32_t instanceBuffer_ = 0;
  InstanceBatches solid_, seeThrough_;
  struct Distant {
    float distance;
    const GpuMesh* mesh;
    std::uint32_t texture;
    MeshInstance instance;
  };
  std::vector<Distant> distant_;  // this frame's see-through instances
  bool batching_ = true;
  int drawCalls_ = 0;
};

}  // namespace Waystrike::Engine
