// glTF through tinygltf, Debian's packaged reader. Its file access is replaced by ours so that
// a model can only read files inside the content folder, and nothing expands paths.
#include "engine/desktop/GltfReader.hpp"

#include <fmt/format.h>
#include <tiny_gltf.h>

#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <set>
#include <utility>

#include "engine/desktop/GltfAccessor.hpp"
#include "engine/files/ModelFile.hpp"

namespace Waystrike::Engine {
namespace {

constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
// Bounds the whole model: 4194304 vertices, counted over every primitive that is added.
constexpr std::size_t kMaxModelVertices = 1u << 22;
constexpr std::size_t kMaxModelIndices = 3 * kMaxModelVertices;

// --- file access, confined ---

bool FileExists(const std::string& file, void* content) {
  // `content` is the ContentFolder that ReadGltf registers as user data; a file outside it is
  // reported as not existing.
  return IsInsideContent(*static_cast<const ContentFolder*>(content), file);
}

// The path goes back unchanged, so a "~" or a variable name in it stays plain text.
std::string ExpandFilePath(const std::string& file, void*) { return file; }

// On success the bytes hold the whole file; on failure a reason is appended to error and tinygltf
// gets false.
bool ReadWholeFile(std::vector<unsigned char>* bytes, std::string* error, const std::string& file, void* content) {
  std::error_code code;
  // The folder is tested here as well, so reading does not depend on FileExists having been asked
  // first.
  if (!IsInsideContent(*static_cast<const ContentFolder*>(content), file)) {
    *error += fmt::format("\"{}\" is not a file inside the content folder", file);
    return false;
  }
  // This overload reports failure through code instead of throwing, and the size means nothing
  // unless code is clear.
  const std::uintmax_t size = std::filesystem::file_size(file, code);
  if (code || size > kMaxFileBytes) {
    *error += fmt::format("\"{}\" is larger than {} MiB", file, kMaxFileBytes >> 20);
    return false;
  }
  std::ifstream stream(file, std::ios::binary);
  bytes->resize(static_cast<std::size_t>(size));
  // A read that ends early sets the stream's fail state, so a file that shrank after its size was
  // taken is refused.
  if (!stream.read(reinterpret_cast<char*>(bytes->data()), static_cast<std::streamsize>(size))) {
    *error += fmt::format("\"{}\" cannot be read", file);
    return false;
  }
  return true;
}

bool RefuseWrite(std::string* error, const std::string&, const std::vector<unsigned char>&, void*) {
  *error += "models are never written";
  return false;
}

/// tinygltf's messages, one line each, joined.
std::string OneLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  // The search resumes where the replacement was made, which works because "; " has no new line in
  // it. Two lines "a" and "b" become "a; b".
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) text.replace(at, 1, "; ");
  return text;
}

// --- scene ---

glm::mat4 LocalMatrix(const tinygltf::Node& node) {
  // A full matrix takes the place of translation, rotation and scale. glTF and glm both store
  // columns first, so the numbers are copied in order.
  if (node.matrix.size() == 16) {
    glm::dmat4 matrix = glm::make_mat4(node.matrix.data());
    return glm::mat4(matrix);
  }
  // Built as translation * rotation * scale, so a point is scaled first and moved last; a missing
  // part counts as identity.
  glm::mat4 local(1);
  if (node.translation.size() == 3)
    local = glm::translate(local, Vector3(node.translation[0], node.translation[1], node.translation[2]));
  // glTF stores x, y, z, w while the constructor takes w first. Normalising keeps a slightly off
  // rotation from scaling the mesh.
  if (node.rotation.size() == 4)
    local *= glm::mat4_cast(glm::normalize(Quaternion(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                                                      static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2]))));
  if (node.scale.size() == 3) local = glm::scale(local, Vector3(node.scale[0], node.scale[1], node.scale[2]));
  return local;
}

Color BaseColor(const tinygltf::Material& material) {
  const std::vector<double>& factor = material.pbrMetallicRoughness.baseColorFactor;
  // A factor without exactly four numbers reads as opaque white, which leaves a texture's colours
  // unchanged when multiplied.
  if (factor.size() != 4) return {1, 1, 1, 1};
  return {static_cast<float>(factor[0]), static_cast<float>(factor[1]), static_cast<float>(factor[2]),
          static_cast<float>(factor[3])};
}

/// Smooth normals from the triangles, for a mesh that has none.
void MakeNormals(ModelPart& part) {
  // Cleared first because the loop below adds up the faces around each vertex. The indices must
  // already be checked, since they are used here without a bounds test.
  for (ModelVertex& vertex : part.vertices) vertex.normal = {0, 0, 0};
  for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
    ModelVertex* corner[3] = {&part.vertices[part.indices[i]], &part.vertices[part.indices[i + 1]],
                              &part.vertices[part.indices[i + 2]]};
    // The cross product's length is twice the triangle's area, so large triangles weigh more in
    // the average than small ones.
    const Vector3 face = glm::cross(corner[1]->position - corner[0]->position, corner[2]->position - corner[0]->position);
    for (ModelVertex* vertex : corner) vertex->normal += face;
  }
  for (ModelVertex& vertex : part.vertices) {
    const float length = glm::length(vertex.normal);
    // A vertex that no triangle uses, or only flat ones, sums to zero and gets an upward normal
    // instead of a division by zero.
    vertex.normal = length > 0 ? vertex.normal / length : Vector3(0, 1, 0);
  }
}

// Walks the node tree and appends one part for each triangle primitive, with positions already in
// engine space. The first error stops the walk and leaves data partly filled. The totals and
// visited nodes carry over, so a Reader serves for one Read.
class Reader {
 public:
  explicit Reader(const tinygltf::Model& model) : model_(model) {}

  bool Read(ModelData& data, std::string& error) {
    for (int node : RootNodes()) {
      if (!Visit(node, glm::mat4(1), data, error)) return false;
    }
    // Also reached when the model holds only points and lines, since those are skipped without an
    // error.
    if (data.parts.empty()) {
      error = "it has no triangles to draw";
      return false;
    }
    return true;
  }

 private:
  std::vector<int> RootNodes() const {
    // The default scene is used if its index is valid, otherwise the first one.
    if (!model_.scenes.empty()) {
      const std::size_t scene = model_.defaultScene >= 0 && static_cast<std::size_t>(model_.defaultScene) < model_.scenes.size()
                                    ? static_cast<std::size_t>(model_.defaultScene)
                                    : 0;
      return model_.scenes[scene].nodes;
    }
    // Without scenes, the roots are the nodes that no other node names as a child. If every node
    // is someone's child there are none, and Read reports that nothing can be drawn.
    std::set<int> children;
    for (const tinygltf::Node& node : model_.nodes) children.insert(node.children.begin(), node.children.end());
    std::vector<int> roots;
    for (int node = 0; node < static_cast<int>(model_.nodes.size()); ++node) {
      if (!children.contains(node)) roots.push_back(node);
    }
    return roots;
  }

  // Goes depth first, handing each child its parent's world matrix. A node is entered once at
  // most, so even a looping file ends.
  bool Visit(int index, const glm::mat4& parent, ModelData& data, std::string& error) {
    if (index < 0 || static_cast<std::size_t>(index) >= model_.nodes.size()) {
      error = fmt::format("node {} does not exist", index);
      return false;
    }
    // A node has one parent; meeting one twice means the file's hierarchy loops.
    if (!visited_.insert(index).second) {
      error = fmt::format("node {} is reached twice: the node hierarchy loops", index);
      return false;
    }
    const tinygltf::Node& node = model_.nodes[static_cast<std::size_t>(index)];
    // The local matrix applies first and the parent's after it.
    const glm::mat4 world = parent * LocalMatrix(node);
    if (node.mesh >= 0) {
      if (static_cast<std::size_t>(node.mesh) >= model_.meshes.size()) {
        error = fmt::format("node {} names mesh {}, which does not exist", index, node.mesh);
        return false;
      }
      const tinygltf::Mesh& mesh = model_.meshes[static_cast<std::size_t>(node.mesh)];
      // A mesh named by two nodes is added once for each, because the world matrix is worked into
      // its vertices.
      for (std::size_t p = 0; p < mesh.primitives.size(); ++p) {
        if (!AddPrimitive(mesh.primitives[p], world, fmt::format("mesh {} primitive {}", node.mesh, p), data, error))
          return false;
      }
    }
    for (int child : node.children) {
      if (!Visit(child, world, data, error)) return false;
    }
    return true;
  }

  // Positions are read first because they set the vertex count that the indices, normals and
  // texture coordinates are checked against.
  bool AddPrimitive(const tinygltf::Primitive& primitive, const glm::mat4& world, const std::string& what,
                    ModelData& data, std::string& error) {
    // Mode -1 means the file left it unset, which glTF reads as triangles. Returning true lets the
    // rest of the model go on.
    if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1) return true;  // points and lines: not drawn
    const auto position = primitive.attributes.find("POSITION");
    if (position == primitive.attributes.end()) {
      error = what + " has no POSITION";
      return false;
    }
    ModelPart part;
    AccessorView positions(model_, position->second, 3, what + " POSITION", error);
    // AccessorView writes to error only when it refuses, so a text here means refusal; this relies
    // on error being empty beforehand.
    if (!error.empty()) return false;
    if (!positions.IsFloat()) {
      error = what + " POSITION: expected floats";
      return false;
    }
    // Primitives may share one accessor: the whole model is bounded, not only each accessor.
    vertices_ += positions.Count();
    // Tested before the resize below, so the memory taken stays within the limit.
    if (vertices_ > kMaxModelVertices) {
      error = fmt::format("it has more than {} vertices", kMaxModelVertices);
      return false;
    }
    part.vertices.resize(positions.Count());
    // glTF is right-handed: mirroring X keeps up and forward and makes it left-handed.
    const glm::mat4 toEngine = glm::scale(glm::mat4(1), Vector3(-1, 1, 1)) * world;
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale. After
    // a scale of (2, 1, 1) a normal's x is halved where a position's x is doubled.
    const glm::mat3 toEngineNormal = glm::transpose(glm::inverse(glm::mat3(toEngine)));
    for (std::size_t i = 0; i < positions.Count(); ++i) {
      const Vector3 local(positions.Float(i, 0), positions.Float(i, 1), positions.Float(i, 2));
      // The fourth component is 1 so that the matrix's translation takes effect.
      part.vertices[i].position = Vector3(toEngine * glm::vec4(local, 1));
    }
    // Indices come before normals, because a mesh without normals has them built from its
    // triangles.
    if (!ReadIndices(primitive, what, part, error)) return false;
    if (!ReadNormals(primitive, what, toEngineNormal, part, error)) return false;
    if (!ReadUvs(primitive, what, part, error)) return false;
    if (primitive.material >= 0) {
      if (static_cast<std::size_t>(primitive.material) >= model_.materials.size()) {
        error = fmt::format("{} names material {}, which does not exist", what, primitive.material);
        return false;
      }
      const tinygltf::Material& material = model_.materials[static_cast<std::size_t>(primitive.material)];
      part.baseColor = BaseColor(material);
      part.image = ImageOf(material.pbrMetallicRoughness.baseColorTexture, data);
    }
    // The part joins the model only once all its pieces were read.
    data.parts.push_back(std::move(part));
    return true;
  }

  // Leaves in part.indices whole triangles whose every index is below the vertex count;
  // MakeNormals relies on that.
  bool ReadIndices(const tinygltf::Primitive& primitive, const std::string& what, ModelPart& part,
                   std::string& error) {
    const std::size_t vertices = part.vertices.size();
    if (primitive.indices < 0) {
      // Without an index accessor each three vertices in a row form a triangle: 7 vertices give 0,
      // 1, 2 and 3, 4, 5, and the last is left over.
      for (std::size_t i = 0; i + 2 < vertices; i += 3) {
        for (std::size_t c = 0; c < 3; ++c) part.indices.push_back(static_cast<std::uint32_t>(i + c));
      }
      return true;
    }
    AccessorView indices(model_, primitive.indices, 1, what + " indices", error);
    if (!error.empty()) return false;
    if (!indices.IsUnsignedWhole()) {
      error = what + " indices: expected unsigned whole numbers";
      return false;
    }
    // Primitives may share one index accessor too, so the total is counted across the model as it
    // is for vertices.
    indices_ += indices.Count();
    if (indices_ > kMaxModelIndices) {
      error = fmt::format("it has more than {} triangle corners", kMaxModelIndices);
      return false;
    }
    part.indices.reserve(indices.Count());
    // A trailing partial triangle is dropped, as a drawing API would.
    for (std::size_t i = 0; i < indices.Count() - indices.Count() % 3; ++i) {
      const std::uint32_t index = indices.Whole(i);
      if (index >= vertices) {
        error = fmt::format("{} indices: index {} is past the {} vertices", what, index, vertices);
        return false;
      }
      part.indices.push_back(index);
    }
    return true;
  }

  bool ReadNormals(const tinygltf::Primitive& primitive, const std::string& what, const glm::mat3& toEngine,
                   ModelPart& part, std::string& error) const {
    const auto normal = primitive.attributes.find("NORMAL");
    if (normal == primitive.attributes.end()) {
      MakeNormals(part);
      return true;
    }
    AccessorView normals(model_, normal->second, 3, what + " NORMAL", error);
    if (!error.empty()) return false;
    // The loop below writes to the vertices by the normals' count, so the two must match.
    if (normals.Count() != part.vertices.size()) {
      error = fmt::format("{} NORMAL: {} normals for {} positions", what, normals.Count(), part.vertices.size());
      return false;
    }
    for (std::size_t i = 0; i < normals.Count(); ++i) {
      // A 3x3 matrix carries no translation, which must not affect a direction. Scale changes the
      // length, hence the division that follows.
      const Vector3 turned = toEngine * Vector3(normals.Float(i, 0), normals.Float(i, 1), normals.Float(i, 2));
      const float length = glm::length(turned);
      part.vertices[i].normal = length > 0 ? turned / length : Vector3(0, 1, 0);
    }
    return true;
  }

  bool ReadUvs(const tinygltf::Primitive& primitive, const std::string& what, ModelPart& part,
               std::string& error) const {
    const auto uv = primitive.attributes.find("TEXCOORD_0");
    // Texture coordinates are optional, and a mesh without them keeps the default ones.
    if (uv == primitive.attributes.end()) return true;
    AccessorView uvs(model_, uv->second, 2, what + " TEXCOORD_0", error);
    if (!error.empty()) return false;
    // Whole numbers are accepted only if normalised: a byte of 255 then reads as 1, where
    // otherwise it would stay 255.
    if (uvs.Count() != part.vertices.size() || !(uvs.IsFloat() || uvs.IsNormalized())) {
      error = fmt::format("{} TEXCOORD_0: expected one float pair a position", what);
      return false;
    }
    for (std::size_t i = 0; i < uvs.Count(); ++i) part.vertices[i].uv = {uvs.Float(i, 0), uvs.Float(i, 1)};
    return true;
  }

  /// The base colour image as RGBA, converted once per image; -1 without one.
  int ImageOf(const tinygltf::TextureInfo& info, ModelData& data) {
    // Only texture coordinate set 0 is accepted, because ReadUvs loads no other.
    if (info.index < 0 || static_cast<std::size_t>(info.index) >= model_.textures.size() || info.texCoord != 0)
      return -1;
    const int source = model_.textures[static_cast<std::size_t>(info.index)].source;
    if (source < 0 || static_cast<std::size_t>(source) >= model_.images.size()) return -1;
    // Looked up by image and not by texture, so two textures over one image share the converted
    // copy.
    if (const auto known = images_.find(source); known != images_.end()) return known->second;
    const tinygltf::Image& image = model_.images[static_cast<std::size_t>(source)];
    const int channels = image.component, step = image.bits == 16 ? 2 : 1;
    // A negative width or height counts as zero, since converting it to an unsigned size would
    // give a huge number.
    const std::size_t pixels = static_cast<std::size_t>(std::max(image.width, 0)) * static_cast<std::size_t>(std::max(image.height, 0));
    // The size test covers every byte read in the loop below, as the last one lies at pixels *
    // channels * step - 1.
    if (pixels == 0 || channels < 1 || channels > 4 || image.image.size() < pixels * static_cast<std::size_t>(channels * step))
      return -1;
    // Filled with 255 so that an image without alpha comes out opaque.
    ModelImage rgba{image.width, image.height, std::vector<std::uint8_t>(pixels * 4, 255)};
    for (std::size_t p = 0; p < pixels; ++p) {
      for (int c = 0; c < 4; ++c) {
        // Grey images spread over red, green and blue; 16-bit channels keep their high byte.
        const int from = channels >= 3 ? c : (c < 3 ? 0 : 1);
        // Skips alpha for images with one or three channels; with two, the second channel is the
        // alpha.
        if (from >= channels) continue;
        // The byte position of the channel. In a 16-bit image with two channels, the alpha of
        // pixel 1 starts at (1 * 2 + 1) * 2 = 6.
        const std::size_t at = (p * static_cast<std::size_t>(channels) + static_cast<std::size_t>(from)) * static_cast<std::size_t>(step);
        // For 16-bit channels this takes the second byte, which is the high one when the low byte
        // is stored first.
        rgba.rgba[p * 4 + static_cast<std::size_t>(c)] = image.image[at + static_cast<std::size_t>(step - 1)];
      }
    }
    data.images.push_back(std::move(rgba));
    const int index = static_cast<int>(data.images.size()) - 1;
    images_.emplace(source, index);
    return index;
  }

  // Held by reference, so the model must outlive the Reader.
  const tinygltf::Model& model_;
  std::size_t vertices_ = 0, indices_ = 0;
  std::set<int> visited_;
  // Maps an image's index in the glTF model to its index in data.images.
  std::map<int, int> images_;
};

}  // namespace

// Returns the model, or nothing with the reason in error. Pass error in empty, because the
// accessor checks take any text in it as a failure.
std::optional<ModelData> ReadGltf(const ContentFolder& content, const std::filesystem::path& file,
                                  std::string& error) {
  tinygltf::TinyGLTF loader;
  // Set before loading, since tinygltf opens the model and the files it names through these
  // callbacks. User data is an untyped, non-const pointer, hence the cast; the callbacks turn it
  // back to const.
  loader.SetFsCallbacks({FileExists, ExpandFilePath, ReadWholeFile, RefuseWrite,
                         const_cast<ContentFolder*>(&content)});
  tinygltf::Model model;
  std::string problem, warning;
  // Only the exact extension ".glb" selects the binary form; any other file is read as JSON text.
  const bool binary = file.extension() == ".glb";
  const bool read = binary ? loader.LoadBinaryFromFile(&model, &problem, &warning, file.string())
                           : loader.LoadASCIIFromFile(&model, &problem, &warning, file.string());
  if (!read) {
    error = problem.empty() ? std::string("it is not a glTF 2.0 file") : OneLine(problem);
    // Files outside the folder read as missing, so that errors never tell what exists there.
    if (error.find("File not found") != std::string::npos)
      error += " (the buffers and images a model names must be files inside the content folder)";
    return std::nullopt;
  }
  if (!model.asset.version.starts_with("2.")) {
    error = fmt::format("it is glTF \"{}\": only glTF 2.0 is read", model.asset.version);
    return std::nullopt;
  }
  ModelData data;
  // On failure the partly filled data is dropped, so callers get a complete model or none.
  if (!Reader(model).Read(data, error)) return std::nullopt;
  return data;
}

}  // namespace Waystrike::Engine
