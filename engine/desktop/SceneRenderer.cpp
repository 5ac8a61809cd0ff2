// The 3D pass: meshes uploaded once, one draw per renderer.
#include "engine/desktop/SceneRenderer.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/desktop/TextureCache.hpp"
#include "engine/files/PngFile.hpp"
#include "engine/desktop/PrimitiveMesh.hpp"
#include "engine/desktop/SceneShaders.hpp"
#include "engine/physics/Camera.hpp"
#include "engine/scene/Object.hpp"
#include "engine/scene/Renderer.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike::Engine {
namespace {

const Vector3 kToLight = glm::normalize(Vector3(0.35f, 0.8f, -0.45f));
constexpr Color kBackground{0.22f, 0.27f, 0.35f, 1};

void SetColor3(int uniform, Color color) { glUniform3f(uniform, color.r, color.g, color.b); }

Color BaseColor(const Renderer& renderer) {
  return renderer.HasColor("_Color") ? renderer.GetColor("_Color") : Color{};
}

}  // namespace

glm::mat4 SceneRenderer::ViewProjection(const Camera& camera, Vector2 pixels) {
  const Object& eye = camera.GetObject();
  const glm::mat4 pose = glm::translate(glm::mat4(1), eye.Position()) * glm::mat4_cast(eye.Rotation());
  const float aspect = pixels.x / std::max(pixels.y, 1.0f);
  return glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), aspect, camera.near, camera.far) * glm::inverse(pose);
}

SceneRenderer::SceneRenderer(const std::string& shaderHeader, ContentFolder content)
    : program_("scene", shaderHeader, SceneShaders::kUniformVertex, SceneShaders::kUniformFragment),
      sky_("sky", shaderHeader, SceneShaders::kSkyVertex, SceneShaders::kSkyFragment),
      content_(content),
      models_(std::move(content)),
      model_(program_.Uniform("uModel")),
      viewProjection_(program_.Uniform("uViewProjection")),
      normalMatrix_(program_.Uniform("uNormalMatrix")),
      color_(program_.Uniform("uColor")),
      emission_(program_.Uniform("uEmission")),
      toLight_(program_.Uniform("uToLight")),
      texture_(program_.Uniform("uTexture")),
      scale_(program_.Uniform("uScale")),
      textureSize_(program_.Uniform("uTextureSize")),
      eye_(program_.Uniform("uEye")),
      fogColor_(program_.Uniform("uFogColor")),
      fogDistance_(program_.Uniform("uFogDistance")) {
  glGenVertexArrays(1, &skyArray_);
  for (std::size_t shape = 0; shape < meshes_.size(); ++shape) {
    const PrimitiveMesh mesh = PrimitiveMesh::Build(static_cast<PrimitiveShape>(shape));
    std::vector<ModelVertex> vertices;
    for (const MeshVertex& vertex : mesh.vertices) vertices.push_back({vertex.position, vertex.normal, vertex.uv});
    const std::vector<std::uint32_t> indices(mesh.indices.begin(), mesh.indices.end());
    meshes_[shape] = GpuMesh::Upload(vertices, indices);
  }
}

SceneRenderer::~SceneRenderer() {
  for (GpuMesh& mesh : meshes_) mesh.Release();
  for (const auto& [file, texture] : textures_) {
    if (texture != models_.White()) glDeleteTextures(1, &texture);
  }
  glDeleteVertexArrays(1, &skyArray_);
}

std::uint32_t SceneRenderer::Texture(const std::string& name) {
  if (name.empty()) return models_.White();
  if (const auto found = textures_.find(name); found != textures_.end()) return found->second;
  std::uint32_t texture = models_.White();
  std::string error;
  RgbaImage image;
  const std::optional<std::filesystem::path> file = content_.File(name, "texture file", error);
  if (file && ReadPng(*file, image, error)) {
    texture = TextureCache::Upload(image.width, image.height, image.pixels.data());
    // Repeated across a face: a texture size lays it many times over.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Far away, a repeated texture is averaged instead of shimmering.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  } else {
    Log::Error("desktop: texture \"{}\" cannot be drawn ({}); its renderer shows its colour alone", name, error);
  }
  textures_.emplace(name, texture);
  return texture;
}

void SceneRenderer::ForgetModels() {
  models_.Clear();
  for (const auto& [file, texture] : textures_) {
    if (texture != models_.White()) glDeleteTextures(1, &texture);
  }
  textures_.clear();
}

void SceneRenderer::DrawSky(const Camera& camera, Vector2 pixels) {
  if (camera.skyColor.a <= 0 || !sky_.Valid()) return;
  // A screen corner (x, y in -1 … 1) maps to its view ray: right × x + up × y + forward.
  const float tanHalf = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
  const float aspect = pixels.x / std::max(pixels.y, 1.0f);
  const glm::mat3 turn = glm::mat3_cast(camera.GetObject().Rotation());
  const glm::mat3 basis(turn[0] * (tanHalf * aspect), turn[1] * tanHalf, turn[2]);
  sky_.Use();
  glUniformMatrix3fv(sky_.Uniform("uRayBasis"), 1, GL_FALSE, glm::value_ptr(basis));
  glUniform3fv(sky_.Uniform("uToLight"), 1, glm::value_ptr(kToLight));
  SetColor3(sky_.Uniform("uHorizon"), camera.backgroundColor);
  SetColor3(sky_.Uniform("uZenith"), camera.skyColor);
  // At the far plane, behind what is drawn: only the pixels still clear pass.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glBindVertexArray(skyArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++drawCalls_;
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  program_.Use();
}

void SceneRenderer::Draw(World& world, Vector2 pixels) {
  drawCalls_ = 0;
  glViewport(0, 0, static_cast<GLsizei>(pixels.x), static_cast<GLsizei>(pixels.y));
  const Camera* camera = Camera::Main(world);
  const Color background = camera != nullptr ? camera->backgroundColor : kBackground;
  glClearColor(background.r, background.g, background.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (camera == nullptr || !program_.Valid()) return;
  const glm::mat4 viewProjection = ViewProjection(*camera, pixels);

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
  std::sort(seeThrough.begin(), seeThrough.end(), [](const auto& a, const auto& b) { return a.first > b.first; });

  program_.Use();
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(toLight_, 1, glm::value_ptr(kToLight));
  glUniform3fv(eye_, 1, glm::value_ptr(eye));
  SetColor3(fogColor_, camera->backgroundColor);
  glUniform1f(fogDistance_, camera->fogDistance);
  glUniform1i(texture_, 0);
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);  // planes and quads show from both sides
  glDisable(GL_BLEND);
  for (const Renderer* renderer : solid) DrawRenderer(*renderer);
  DrawSky(*camera, pixels);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (const auto& entry : seeThrough) DrawRenderer(*entry.second);
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

void SceneRenderer::DrawRenderer(const Renderer& renderer) {
  const Object& object = renderer.GetObject();
  const glm::mat4 model = glm::scale(
      glm::translate(glm::mat4(1), object.Position()) * glm::mat4_cast(object.Rotation()), object.LossyScale());
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  glUniform3fv(scale_, 1, glm::value_ptr(object.LossyScale()));
  const Color tint = BaseColor(renderer);
  const Color emission = renderer.GetColor("_EmissionColor");
  glUniformMatrix4fv(model_, 1, GL_FALSE, glm::value_ptr(model));
  glUniformMatrix3fv(normalMatrix_, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  glUniform3f(emission_, emission.r, emission.g, emission.b);
  if (const ModelCache::Model* loaded = renderer.model.empty() ? nullptr : models_.Get(renderer.model)) {
    for (const ModelCache::Part& part : loaded->parts) {
      const Color base{tint.r * part.baseColor.r, tint.g * part.baseColor.g, tint.b * part.baseColor.b,
                       tint.a * part.baseColor.a};
      glUniform4f(color_, base.r, base.g, base.b, base.a);
      glUniform1f(textureSize_, 0);
      glBindTexture(GL_TEXTURE_2D, part.texture);
      part.mesh.Draw();
      ++drawCalls_;
    }
    return;
  }
  glUniform4f(color_, tint.r, tint.g, tint.b, tint.a);
  glUniform1f(textureSize_, renderer.textureSize);
  glBindTexture(GL_TEXTURE_2D, Texture(renderer.texture));
  meshes_[static_cast<std::size_t>(renderer.shape)].Draw();
  ++drawCalls_;
}

}  // namespace Waystrike::Engine
