// The 3D pass: meshes uploaded once, one draw per renderer.
#include "engine/desktop/SceneRenderer.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/desktop/PrimitiveMesh.hpp"
#include "engine/physics/Camera.hpp"
#include "engine/scene/Object.hpp"
#include "engine/scene/Renderer.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike::Engine {
namespace {

// Draws a world in two passes with one shader program. The constructor uploads the primitive
// meshes and looks up the uniforms; each Draw then clears, splits the renderers by the alpha of
// their `_Color`, sets what the whole frame shares (projection, light, texture unit) and hands
// them one by one to DrawRenderer, which sets the rest per object. DrawRenderer relies on that
// shared state, so it must run inside Draw with the program in use. A GL context must be current
// from construction to destruction.
constexpr std::string_view kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// A sun for shape and a sky that is brighter above than below, so that faces turned away
// from the sun still read.
constexpr std::string_view kFragmentShader = R"(
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uToLight;
out vec4 fragColor;
void main() {
  vec3 normal = normalize(vNormal);
  float sun = max(dot(normal, uToLight), 0.0);
  float sky = mix(0.25, 0.45, normal.y * 0.5 + 0.5);
  vec4 base = uColor * texture(uTexture, vUv);
  fragColor = vec4(base.rgb * (sky + 0.6 * sun) + uEmission, base.a);
}
)";

// Points from a surface towards the sun, at unit length because the shader takes the dot product
// as a cosine. An upward face gets 0.45 sky + 0.6 × 0.81 sun, about 0.94; a downward one gets
// 0.25.
const Vector3 kToLight = glm::normalize(Vector3(0.35f, 0.8f, -0.45f));
constexpr Color kBackground{0.22f, 0.27f, 0.35f, 1};

Color BaseColor(const Renderer& renderer) {
  return renderer.HasColor("_Color") ? renderer.GetColor("_Color") : Color{};
}

}  // namespace

glm::mat4 SceneRenderer::ViewProjection(const Camera& camera, Vector2 pixels) {
  const Object& eye = camera.GetObject();
  const glm::mat4 pose = glm::translate(glm::mat4(1), eye.Position()) * glm::mat4_cast(eye.Rotation());
  // The floor of 1 avoids a division by zero: 800×0 gives an aspect of 800.
  const float aspect = pixels.x / std::max(pixels.y, 1.0f);
  // The inverse pose takes world points into the camera's space. The object's scale is left out of
  // the pose, so scaling a camera does not distort its view.
  return glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), aspect, camera.near, camera.far) * glm::inverse(pose);
}

SceneRenderer::SceneRenderer(const std::string& shaderHeader, ContentFolder content)
    : program_("scene", shaderHeader, kVertexShader, kFragmentShader),
      models_(std::move(content)),
      model_(program_.Uniform("uModel")),
      viewProjection_(program_.Uniform("uViewProjection")),
      normalMatrix_(program_.Uniform("uNormalMatrix")),
      color_(program_.Uniform("uColor")),
      emission_(program_.Uniform("uEmission")),
      toLight_(program_.Uniform("uToLight")),
      texture_(program_.Uniform("uTexture")) {
  // The index is the PrimitiveShape value, and DrawRenderer picks its mesh by the same cast, so
  // the array needs a slot for each shape.
  for (std::size_t shape = 0; shape < meshes_.size(); ++shape) {
    const PrimitiveMesh mesh = PrimitiveMesh::Build(static_cast<PrimitiveShape>(shape));
    std::vector<ModelVertex> vertices;
    for (const MeshVertex& vertex : mesh.vertices) vertices.push_back({vertex.position, vertex.normal, {0, 0}});
    const std::vector<std::uint32_t> indices(mesh.indices.begin(), mesh.indices.end());
    meshes_[shape] = GpuMesh::Upload(vertices, indices);
  }
}

SceneRenderer::~SceneRenderer() {
  for (GpuMesh& mesh : meshes_) mesh.Release();
}

void SceneRenderer::Draw(World& world, Vector2 pixels) {
  glViewport(0, 0, static_cast<GLsizei>(pixels.x), static_cast<GLsizei>(pixels.y));
  glClearColor(kBackground.r, kBackground.g, kBackground.b, kBackground.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const Camera* camera = Camera::Main(world);
  if (camera == nullptr || !program_.Valid()) return;

  // Solid renderers in any order, then see-through ones from the farthest in.
  std::vector<const Renderer*> solid;
  std::vector<std::pair<float, const Renderer*>> seeThrough;
  const Vector3 eye = camera->GetObject().Position();
  for (const Renderer* renderer : world.FindAll<Renderer>()) {
    if (BaseColor(*renderer).a >= 1)
      solid.push_back(renderer);
    else
      seeThrough.emplace_back(glm::distance(eye, renderer->GetObject().Position()), renderer);
  }
  // Blending mixes with what is already drawn, so distances 2, 9, 5 must be drawn as 9, 5, 2.
  // Equal distances come in no fixed order.
  std::sort(seeThrough.begin(), seeThrough.end(), [](const auto& a, const auto& b) { return a.first > b.first; });

  program_.Use();
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(ViewProjection(*camera, pixels)));
  glUniform3fv(toLight_, 1, glm::value_ptr(kToLight));
  glUniform1i(texture_, 0);
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);  // planes and quads show from both sides
  glDisable(GL_BLEND);
  for (const Renderer* renderer : solid) DrawRenderer(*renderer);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Depth is still tested, so solid things hide see-through ones, but it is not written, so
  // see-through things do not hide each other.
  glDepthMask(GL_FALSE);
  for (const auto& entry : seeThrough) DrawRenderer(*entry.second);
  // glClear obeys this mask: left off, the next frame would keep this frame's depth.
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

void SceneRenderer::DrawRenderer(const Renderer& renderer) {
  const Object& object = renderer.GetObject();
  // Scale applies first, then rotation, then position: unrotated at x = 5 with scale 2, a point at
  // x = 1 lands at 7, not 12.
  const glm::mat4 model = glm::scale(
      glm::translate(glm::mat4(1), object.Position()) * glm::mat4_cast(object.Rotation()), object.LossyScale());
  // The inverse transpose keeps normals perpendicular under uneven scale. With scale (2, 1, 1),
  // the normal (1, 1, 0) becomes (0.5, 1, 0), still at right angles to the stretched edge (2, −1,
  // 0). The fragment shader restores its length.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  const Color tint = BaseColor(renderer);
  const Color emission = renderer.GetColor("_EmissionColor");
  glUniformMatrix4fv(model_, 1, GL_FALSE, glm::value_ptr(model));
  glUniformMatrix3fv(normalMatrix_, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  glUniform3f(emission_, emission.r, emission.g, emission.b);
  // With no model name, or when the cache returns null, the primitive shape below is drawn
  // instead.
  if (const ModelCache::Model* loaded = renderer.model.empty() ? nullptr : models_.Get(renderer.model)) {
    for (const ModelCache::Part& part : loaded->parts) {
      const Color base{tint.r * part.baseColor.r, tint.g * part.baseColor.g, tint.b * part.baseColor.b,
                       tint.a * part.baseColor.a};
      glUniform4f(color_, base.r, base.g, base.b, base.a);
      glBindTexture(GL_TEXTURE_2D, part.texture);
      part.mesh.Draw();
    }
    return;
  }
  glUniform4f(color_, tint.r, tint.g, tint.b, tint.a);
  glBindTexture(GL_TEXTURE_2D, models_.White());
  meshes_[static_cast<std::size_t>(renderer.shape)].Draw();
}

}  // namespace Waystrike::Engine
