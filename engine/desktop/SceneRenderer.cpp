// The 3D pass: meshes uploaded once, instances gathered into batches and drawn a batch a call.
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
#include "engine/desktop/ViewFrustum.hpp"
#include "engine/physics/Camera.hpp"
#include "engine/scene/Object.hpp"
#include "engine/scene/Renderer.hpp"
#include "engine/scene/RendererList.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike::Engine {
namespace {

// Unit direction from the scene towards the light. The meshes and the sky are both given this one
// value, so their light agrees.
const Vector3 kToLight = glm::normalize(Vector3(0.35f, 0.8f, -0.45f));
// Clears the screen when the world has no main camera.
constexpr Color kBackground{0.22f, 0.27f, 0.35f, 1};

void SetColor3(int uniform, Color color) { glUniform3f(uniform, color.r, color.g, color.b); }

Color Tinted(Color tint, Color color) {
  return {tint.r * color.r, tint.g * color.g, tint.b * color.b, tint.a * color.a};
}

}  // namespace

// The pose is built from position and rotation only, so a scaled camera object does not distort
// the view; its inverse takes world space to view space. HalfHeight is the tangent of half the
// vertical angle, hence the doubled arctangent: a value of 1 gives 90 degrees. Depth runs from -1
// to 1, as OpenGL expects by default. A height of 0 pixels counts as 1, which avoids dividing by
// zero.
glm::mat4 SceneRenderer::ViewProjection(const Camera& camera, Vector2 pixels) {
  const Object& eye = camera.GetObject();
  const glm::mat4 pose = glm::translate(glm::mat4(1), eye.Position()) * glm::mat4_cast(eye.Rotation());
  const float aspect = pixels.x / std::max(pixels.y, 1.0f);
  return glm::perspectiveLH_NO(2 * std::atan(camera.HalfHeight(aspect)), aspect, camera.near, camera.far) *
         glm::inverse(pose);
}

// Members initialise in the order they are declared, whatever the order written here. The class
// must therefore declare content_ before models_, which moves from the parameter content_ copies,
// and program_ before the uniform locations looked up in it.
SceneRenderer::SceneRenderer(const std::string& shaderHeader, ContentFolder content)
    : program_("scene", shaderHeader, SceneShaders::kVertex, SceneShaders::kFragment),
      sky_("sky", shaderHeader, SceneShaders::kSkyVertex, SceneShaders::kSkyFragment),
      content_(content),
      models_(std::move(content)),
      viewProjection_(program_.Uniform("uViewProjection")),
      toLight_(program_.Uniform("uToLight")),
      texture_(program_.Uniform("uTexture")),
      eye_(program_.Uniform("uEye")),
      fogColor_(program_.Uniform("uFogColor")),
      fogDistance_(program_.Uniform("uFogDistance")) {
  // The sky is drawn without vertex buffers, but a core OpenGL profile still needs a vertex array
  // bound for any draw.
  glGenVertexArrays(1, &skyArray_);
  glGenBuffers(1, &instanceBuffer_);
  // A mesh's index is its PrimitiveShape value, and Gather looks it up by the same cast, so the
  // enum must stay numbered from 0 without gaps. Indices are widened from 16 to 32 bits to share
  // the upload with models.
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
    // A name that failed to load maps to the white texture, which ModelCache owns and deletes
    // itself.
    if (texture != models_.White()) glDeleteTextures(1, &texture);
  }
  glDeleteVertexArrays(1, &skyArray_);
  glDeleteBuffers(1, &instanceBuffer_);
}

std::uint32_t SceneRenderer::Texture(const std::string& name) {
  if (name.empty()) return models_.White();
  // Failures are kept here as well, under the white texture, so a missing file is tried and logged
  // once until ForgetModels.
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
  // The batches point at the models' meshes; they are filled afresh each frame.
  solid_.Clear();
  seeThrough_.Clear();
  models_.Clear();
  for (const auto& [file, texture] : textures_) {
    if (texture != models_.White()) glDeleteTextures(1, &texture);
  }
  // From here each name is read again on its next use, including those that failed before.
  textures_.clear();
}

// `camera` gives the sky's colours, `look` the view.
void SceneRenderer::DrawSky(const Camera& camera, const Camera& look, Vector2 pixels) {
  // A sky colour with zero alpha turns the sky off and leaves the plain background from the clear.
  if (camera.skyColor.a <= 0 || !sky_.Valid()) return;
  // A screen corner (x, y in -1 … 1) maps to its view ray: right × x + up × y + forward.
  const float aspect = pixels.x / std::max(pixels.y, 1.0f);
  const float tanHalf = look.HalfHeight(aspect);
  const glm::mat3 turn = glm::mat3_cast(look.GetObject().Rotation());
  // The columns are the camera's right, up and forward axes, the first two scaled to the edge of
  // the view. With tanHalf 0.5 and aspect 2, the corner (1, 1) gives right × 1 + up × 0.5 +
  // forward.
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
  // The see-through batches drawn next need the scene program, so it is bound again after the
  // sky's.
  program_.Use();
}

void SceneRenderer::Draw(World& world, Vector2 pixels, const Camera* view) {
  drawCalls_ = 0;
  glViewport(0, 0, static_cast<GLsizei>(pixels.x), static_cast<GLsizei>(pixels.y));
  const Camera* main = Camera::Main(world);
  const Color background = main != nullptr ? main->backgroundColor : kBackground;
  glClearColor(background.r, background.g, background.b, 1);
  // glClear obeys the depth mask, so depth writes must be on here. Draw and DrawSky both turn them
  // back on after switching them off; a new early return between those calls would stop the next
  // frame's depth from clearing.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const Camera* camera = view != nullptr ? view : main;
  // Without a camera or a working program the frame is still cleared to the background, and
  // nothing else is drawn.
  if (camera == nullptr || !program_.Valid()) return;
  const Camera& look = *camera;
  if (main != nullptr) camera = main;  // the colours are the level's; the fog the view's own
  const glm::mat4 viewProjection = ViewProjection(look, pixels);
  const ViewFrustum frustum(viewProjection);
  const Vector3 eye = look.GetObject().Position();
  // Has to come before the buffer is sized below, which counts the gathered instances.
  GatherAll(world, view != nullptr, frustum, eye);

  program_.Use();
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(toLight_, 1, glm::value_ptr(kToLight));
  glUniform3fv(eye_, 1, glm::value_ptr(eye));
  SetColor3(fogColor_, camera->backgroundColor);
  glUniform1f(fogDistance_, look.fogDistance);
  glUniform1i(texture_, 0);
  glActiveTexture(GL_TEXTURE0);
  // One upload of the frame's instances, batch by batch into one buffer.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // Null data only reserves storage, so the size must cover both lists before either is drawn: 30
  // solid and 5 see-through instances reserve room for 35.
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>((solid_.InstanceCount() + seeThrough_.InstanceCount()) * sizeof(MeshInstance)),
               nullptr, GL_STREAM_DRAW);
  std::size_t first = 0;
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);  // planes and quads show from both sides
  glDisable(GL_BLEND);
  drawCalls_ += solid_.Draw(instanceBuffer_, first);
  // After the solids, so that covered pixels fail the depth test, and before the see-through
  // batches, which must blend over the sky.
  DrawSky(*camera, look, pixels);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // See-through surfaces are tested against the solids' depth but write none, so one never hides
  // another; their far-to-near order makes the blending right.
  glDepthMask(GL_FALSE);
  drawCalls_ += seeThrough_.Draw(instanceBuffer_, first);
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

// With a view camera passed to Draw, the renderers are searched for in the hierarchy; otherwise
// the world's RendererList is walked, whose holes are null and skipped.
void SceneRenderer::GatherAll(World& world, bool everyRendererOn, const ViewFrustum& frustum, Vector3 eye) {
  solid_.Clear();
  seeThrough_.Clear();
  distant_.clear();
  if (everyRendererOn) {
    for (const Renderer* renderer : world.FindAllInHierarchy<Renderer>()) Gather(*renderer, frustum, eye);
  } else {
    for (const Renderer* renderer : world.Extension<RendererList>().WithHoles()) {
      if (renderer != nullptr) Gather(*renderer, frustum, eye);
    }
  }
  OrderSeeThrough();
}

void SceneRenderer::Gather(const Renderer& renderer, const ViewFrustum& frustum, Vector3 eye) {
  const Object& object = renderer.GetObject();
  const Vector3 position = object.Position();
  MeshInstance instance = MeshInstance::Posed(position, object.Rotation(), object.LossyScale());
  const Color emission = renderer.EmissionColor();
  instance.emission = {emission.r, emission.g, emission.b};
  const Color tint = renderer.BaseColor();
  // The renderer's own colour decides its pass, whatever its model's parts say.
  const bool solid = tint.a >= 1;
  // Only see-through entries are sorted, so solids skip the distance. It is measured to the
  // object's position, which gives all parts of one model the same value.
  const float distance = solid ? 0 : glm::distance(eye, position);
  // Null covers both a renderer that names no model and a model that failed to load; either way
  // the primitive shape below is drawn.
  if (const ModelCache::Model* loaded = renderer.model.empty() ? nullptr : models_.Get(renderer.model)) {
    for (const ModelCache::Part& part : loaded->parts) {
      // The instance is reused for each part with its colour replaced. A tint of (1, 0.5, 0.5, 1)
      // on a part of (0.8, 0.8, 0.8, 1) gives (0.8, 0.4, 0.4, 1).
      instance.color = Tinted(tint, part.baseColor);
      Place(part.mesh, part.texture, instance, solid, distance, frustum);
    }
    return;
  }
  instance.color = tint;
  instance.textureSize = renderer.textureSize;
  Place(meshes_[static_cast<std::size_t>(renderer.shape)], Texture(renderer.texture), instance, solid, distance,
        frustum);
}

void SceneRenderer::Place(const GpuMesh& mesh, std::uint32_t texture, MeshInstance instance, bool solid,
                          float distance, const ViewFrustum& frustum) {
  // Culling goes with batching: when batching_ is off, meshes outside the view are submitted too.
  if (batching_ && !frustum.Sees(instance.model, instance.scale, mesh.centre, mesh.radius)) return;
  if (!solid) {
    // Held back until everything is gathered, since the order depends on all the distances. The
    // entry keeps a pointer to the mesh, so the mesh must outlive the frame's gathering.
    distant_.push_back({distance, &mesh, texture, instance});
  } else if (batching_) {
    // Solids need no sorting by distance, because the depth test settles which one is in front.
    solid_.Group(mesh, texture, instance);
  } else {
    solid_.Append(mesh, texture, instance, false);
  }
}

void SceneRenderer::OrderSeeThrough() {
  // Stable: a model's parts, and renderers as far as each other, keep the list's order.
  std::stable_sort(distant_.begin(), distant_.end(),
                   [](const Distant& a, const Distant& b) { return a.distance > b.distance; });
  // Appended farthest first: distances 3, 12 and 7 go in as 12, 7, 3. Solids may use Group, but
  // here the sequence must be kept for blending, hence Append even when batching.
  for (const Distant& entry : distant_) seeThrough_.Append(*entry.mesh, entry.texture, entry.instance, batching_);
}

}  // namespace Waystrike::Engine
