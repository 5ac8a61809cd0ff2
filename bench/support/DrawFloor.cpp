/*
 * Uploads one mesh for each primitive shape in the constructor, then has Draw rebuild the frame
 * from the lists in `things`. The camera's uniforms are set once; after that each shape's visible
 * poses are gathered into `instances_`, copied into the one shared buffer and drawn together. The
 * shape's index is what ties `things[shape]` to `meshes_[shape]`. Construction, drawing and
 * destruction all need the same OpenGL context current.
 */
#include "bench/support/DrawFloor.hpp"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/desktop/PrimitiveMesh.hpp"
#include "engine/desktop/SceneRenderer.hpp"
#include "engine/desktop/SceneShaders.hpp"
#include "engine/desktop/TextureCache.hpp"
#include "engine/desktop/ViewFrustum.hpp"
#include "engine/physics/Camera.hpp"
#include "engine/scene/Object.hpp"

namespace Waystrike::Bench {

using namespace Waystrike::Engine;

DrawFloor::DrawFloor(const std::string& shaderHeader)
    : program_("floor", shaderHeader, SceneShaders::kVertex, SceneShaders::kFragment) {
  // The index is cast straight to PrimitiveShape, so slots 0 to 5 follow the enum's values and
  // `things` must be filled in that order.
  for (std::size_t shape = 0; shape < meshes_.size(); ++shape) {
    const PrimitiveMesh mesh = PrimitiveMesh::Build(static_cast<PrimitiveShape>(shape));
    std::vector<ModelVertex> vertices;
    for (const MeshVertex& vertex : mesh.vertices) vertices.push_back({vertex.position, vertex.normal, vertex.uv});
    const std::vector<std::uint32_t> indices(mesh.indices.begin(), mesh.indices.end());
    meshes_[shape] = GpuMesh::Upload(vertices, indices);
  }
  glGenBuffers(1, &buffer_);
  // One opaque white texel, bound in Draw so that the shader's `uTexture` has something to sample.
  const unsigned char white[4] = {255, 255, 255, 255};
  white_ = TextureCache::Upload(1, 1, white);
}

DrawFloor::~DrawFloor() {
  for (GpuMesh& mesh : meshes_) mesh.Release();
  glDeleteBuffers(1, &buffer_);
  glDeleteTextures(1, &white_);
}

void DrawFloor::Draw(const Camera& camera, Vector2 pixels) {
  drawCalls_ = 0;
  glViewport(0, 0, static_cast<GLsizei>(pixels.x), static_cast<GLsizei>(pixels.y));
  const Color background = camera.backgroundColor;
  glClearColor(background.r, background.g, background.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const glm::mat4 viewProjection = SceneRenderer::ViewProjection(camera, pixels);
  const ViewFrustum frustum(viewProjection);
  const Vector3 eye = camera.GetObject().Position();
  program_.Use();
  glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3f(program_.Uniform("uToLight"), 0.35f, 0.8f, -0.45f);
  glUniform3fv(program_.Uniform("uEye"), 1, glm::value_ptr(eye));
  glUniform3f(program_.Uniform("uFogColor"), background.r, background.g, background.b);
  glUniform1f(program_.Uniform("uFogDistance"), camera.fogDistance);
  glUniform1i(program_.Uniform("uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, white_);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  for (std::size_t shape = 0; shape < meshes_.size(); ++shape) {
    const GpuMesh& mesh = meshes_[shape];
    // Clearing keeps the capacity, so once the largest list has been seen the gathering allocates
    // nothing.
    instances_.clear();
    for (const Thing& thing : things[shape]) {
      MeshInstance instance = MeshInstance::Posed(thing.position, thing.rotation, thing.scale);
      // The pose comes first because the test needs its model matrix; the colour is set only on
      // instances that are kept.
      if (!frustum.Sees(instance.model, thing.scale, mesh.centre, mesh.radius)) continue;
      instance.color = thing.color;
      instances_.push_back(instance);
    }
    // A shape with nothing in view uploads nothing and is not counted as a draw call.
    if (instances_.empty()) continue;
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Respecifying the whole store lets the next shape reuse the buffer while the previous draw
    // may still be reading the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(MeshInstance)),
                 instances_.data(), GL_STREAM_DRAW);
    mesh.DrawInstances(buffer_, 0, static_cast<std::int32_t>(instances_.size()));
    ++drawCalls_;
  }
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

}  // namespace Waystrike::Bench
