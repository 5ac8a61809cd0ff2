// glTF through tinygltf, Debian's packaged reader. Its file access is replaced by ours so that
// a model can only read files inside the content folder, and nothing expands paths.
#include "engine/desktop/GltfReader.hpp"

#include <fmt/format.h>
#include <tiny_gltf.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <set>
#include <utility>

#include "engine/desktop/GltfAccessor.hpp"
#include "engine/desktop/GltfFileCheck.hpp"
#include "engine/desktop/GltfImage.hpp"
#include "engine/files/FileBytes.hpp"
#include "engine/files/ModelFile.hpp"

namespace Waystrike::Engine {
namespace {

// 4,194,304 vertices, and so 12,582,912 indices: room for three triangle corners per vertex.
constexpr std::size_t kMaxModelVertices = 1u << 22;
constexpr std::size_t kMaxModelIndices = 3 * kMaxModelVertices;
// Each primitive is drawn on its own: many tiny ones cost far more than their vertices.
constexpr std::size_t kMaxModelPrimitives = 4096;

// --- file access, confined ---

bool FileExists(const std::string& file, void* content) {
  // The user pointer is the ContentFolder that ReadGltf hands to SetFsCallbacks; ReadWholeFile
  // casts it back the same way.
  return IsInsideContent(*static_cast<const ContentFolder*>(content), file);
}

std::string ExpandFilePath(const std::string& file, void*) { return file; }

bool ReadWholeFile(std::vector<unsigned char>* bytes, std::string* error, const std::string& file, void* content) {
  // The folder is checked again here, so confinement does not depend on FileExists having been
  // asked first.
  if (!IsInsideContent(*static_cast<const ContentFolder*>(content), file)) {
    *error += fmt::format("\"{}\" is not a file inside the content folder", file);
    return false;
  }
  std::string problem;
  const std::optional<std::string> read = ReadFileBytes(file, FileLimits::kMediaBytes, problem);
  if (!read) {
    *error += fmt::format("\"{}\" {}", file, problem);
    return false;
  }
  bytes->assign(read->begin(), read->end());
  return true;
}

bool RefuseWrite(std::string* error, const std::string&, const std::vector<unsigned char>&, void*) {
  *error += "models are never written";
  return false;
}

/// tinygltf's messages, one line each, joined.
std::string OneLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  // Each search resumes where the last replacement was made, and the inserted text holds no
  // newline, so the loop ends. "a\nb\n" comes out as "a; b".
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) text.replace(at, 1, "; ");
  return text;
}

// --- scene ---

glm::mat4 LocalMatrix(const tinygltf::Node& node) {
  // A full matrix wins over translation, rotation and scale, which are then ignored. glTF stores
  // it column by column, the order make_mat4 reads, so no transpose is needed.
  if (node.matrix.size() == 16) {
    glm::dmat4 matrix = glm::make_mat4(node.matrix.data());
    return glm::mat4(matrix);
  }
  // Each part is multiplied on the right, so a point is scaled first, then turned, then moved.
  // With scale 2 and translation (1, 0, 0), the point (1, 0, 0) goes to (3, 0, 0). A part the node
  // leaves out acts as the identity.
  glm::mat4 local(1);
  if (node.translation.size() == 3)
    local = glm::translate(local, Vector3(node.translation[0], node.translation[1], node.translation[2]));
  // glTF stores a quaternion as x, y, z, w, while this constructor takes w first. Normalising
  // keeps a quaternion that is not of unit length from scaling the mesh.
  if (node.rotation.size() == 4)
    local *= glm::mat4_cast(glm::normalize(Quaternion(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                                                      static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2]))));
  if (node.scale.size() == 3) local = glm::scale(local, Vector3(node.scale[0], node.scale[1], node.scale[2]));
  return local;
}

Color BaseColor(const tinygltf::Material& material) {
  const std::vector<double>& factor = material.pbrMetallicRoughness.baseColorFactor;
  // White leaves a texture's colours unchanged when multiplied in, so it stands for a missing
  // factor.
  if (factor.size() != 4) return {1, 1, 1, 1};
  return {static_cast<float>(factor[0]), static_cast<float>(factor[1]), static_cast<float>(factor[2]),
          static_cast<float>(factor[3])};
}

/// Smooth normals from the triangles, for a mesh that has none.
void MakeNormals(ModelPart& part) {
  // The loop below adds to the normals, so they have to start at zero.
  for (ModelVertex& vertex : part.vertices) vertex.normal = {0, 0, 0};
  // The indices are used unchecked, so ReadIndices must have filled them first. A face's cross
  // product is as long as twice its area, so large triangles weigh more in a shared vertex.
  // Without an index accessor no vertex is shared, and the shading comes out flat.
  for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
    ModelVertex* corner[3] = {&part.vertices[part.indices[i]], &part.vertices[part.indices[i + 1]],
                              &part.vertices[part.indices[i + 2]]};
    const Vector3 face = glm::cross(corner[1]->position - corner[0]->position, corner[2]->position - corner[0]->position);
    for (ModelVertex* vertex : corner) vertex->normal += face;
  }
  for (ModelVertex& vertex : part.vertices) {
    const float length = glm::length(vertex.normal);
    // A vertex used by no triangle, or only by triangles without area, has a zero sum; it gets
    // straight up instead of a division by zero.
    vertex.normal = length > 0 ? vertex.normal / length : Vector3(0, 1, 0);
  }
}

// Turns one parsed model into ModelData: place the meshes, check the totals, then read each
// primitive. An instance serves one Read, because its image cache holds positions in that call's
// data.images.
class Reader {
 public:
  explicit Reader(const tinygltf::Model& model) : model_(model) {}

  bool Read(ModelData& data, std::string& error) {
    std::vector<PlacedMesh> meshes;
    // The order matters: PlaceMeshes refuses mesh numbers out of range, and both WithinLimits and
    // the loop below index model_.meshes without checking again.
    if (!PlaceMeshes(meshes, error) || !WithinLimits(meshes, error)) return false;
    for (const PlacedMesh& placed : meshes) {
      const tinygltf::Mesh& mesh = model_.meshes[static_cast<std::size_t>(placed.mesh)];
      for (std::size_t p = 0; p < mesh.primitives.size(); ++p) {
        // A mesh named by two nodes is read twice, since each copy has its own world transform
        // worked into its vertices.
        if (!AddPrimitive(mesh.primitives[p], placed.world, fmt::format("mesh {} primitive {}", placed.mesh, p), data,
                          error))
          return false;
      }
    }
    // AddPrimitive passes over modes it does not draw without an error, so a model of nothing else
    // ends here, as does a scene that places no mesh.
    if (data.parts.empty()) {
      error = "it has no triangles to draw";
      return false;
    }
    return true;
  }

 private:
  struct PlacedMesh {
    int mesh;
    glm::mat4 world;
  };

  std::vector<int> RootNodes() const {
    if (!model_.scenes.empty()) {
      // A default scene that is unset or out of range falls back to the first scene.
      const std::size_t scene = model_.defaultScene >= 0 && static_cast<std::size_t>(model_.defaultScene) < model_.scenes.size()
                                    ? static_cast<std::size_t>(model_.defaultScene)
                                    : 0;
      return model_.scenes[scene].nodes;
    }
    // Without scenes, the roots are the nodes that are nobody's child: if node 0 lists 1 and 2,
    // only 0 is a root. If nodes 0 and 1 list each other there are no roots, and Read reports that
    // there is nothing to draw.
    std::set<int> children;
    for (const tinygltf::Node& node : model_.nodes) children.insert(node.children.begin(), node.children.end());
    std::vector<int> roots;
    for (int node = 0; node < static_cast<int>(model_.nodes.size()); ++node) {
      if (!children.contains(node)) roots.push_back(node);
    }
    return roots;
  }

  /// Every mesh of the scene with its node's world transform, in the order a depth-first walk
  /// meets them. The walk keeps its own stack: a model's node chain may be as deep as it has nodes.
  bool PlaceMeshes(std::vector<PlacedMesh>& meshes, std::string& error) const {
    std::vector<std::pair<int, glm::mat4>> pending;
    const std::vector<int> roots = RootNodes();
    // Pushed in reverse because the stack pops from its end: for roots 0 and 3, node 0 is taken
    // first.
    for (auto root = roots.rbegin(); root != roots.rend(); ++root) pending.emplace_back(*root, glm::mat4(1));
    std::vector<bool> visited(model_.nodes.size(), false);
    while (!pending.empty()) {
      // This is a copy, not a reference, because pop_back destroys the entry.
      const auto [index, parent] = pending.back();
      pending.pop_back();
      // Roots and children both pass through here, so one range check covers the two, and visited
      // can be indexed below.
      if (index < 0 || static_cast<std::size_t>(index) >= model_.nodes.size()) {
        error = fmt::format("node {} does not exist", index);
        return false;
      }
      // A node has one parent; meeting one twice means the file's hierarchy loops.
      if (visited[static_cast<std::size_t>(index)]) {
        error = fmt::format("node {} is reached twice: the node hierarchy loops", index);
        return false;
      }
      // Marking each node limits the walk to one visit per node, so a loop in the file cannot keep
      // it running.
      visited[static_cast<std::size_t>(index)] = true;
      const tinygltf::Node& node = model_.nodes[static_cast<std::size_t>(index)];
      // The node's own transform applies first, then its parent's; the children pushed below take
      // this product as their parent.
      const glm::mat4 world = parent * LocalMatrix(node);
      // A negative number means the node carries no mesh; its transform still reaches its
      // children.
      if (node.mesh >= 0) {
        if (static_cast<std::size_t>(node.mesh) >= model_.meshes.size()) {
          error = fmt::format("node {} names mesh {}, which does not exist", index, node.mesh);
          return false;
        }
        meshes.push_back({node.mesh, world});
      }
      for (auto child = node.children.rbegin(); child != node.children.rend(); ++child) pending.emplace_back(*child, world);
    }
    return true;
  }

  /// The element count of an accessor, 0 for one that does not exist (reading it says why).
  std::size_t CountOf(int accessor) const {
    return accessor >= 0 && static_cast<std::size_t>(accessor) < model_.accessors.size()
               ? model_.accessors[static_cast<std::size_t>(accessor)].count
               : 0;
  }

  /// Primitives, vertices and triangle corners of the whole model, counted before anything is
  /// read: primitives may share one accessor, so each accessor's own bound is not enough.
  bool WithinLimits(const std::vector<PlacedMesh>& meshes, std::string& error) const {
    std::size_t primitives = 0, vertices = 0, corners = 0;
    for (const PlacedMesh& placed : meshes) {
      for (const tinygltf::Primitive& primitive : model_.meshes[static_cast<std::size_t>(placed.mesh)].primitives) {
        const auto position = primitive.attributes.find("POSITION");
        // The count is only what the file claims. Capping each one keeps a single huge claim from
        // wrapping the sum round to a small number.
        const std::size_t count = position == primitive.attributes.end() ? 0 : std::min(CountOf(position->second), kMaxAccessorElements);
        // Primitives that AddPrimitive will skip for their mode are counted too.
        ++primitives;
        vertices += count;
        // Without indices each vertex is one corner. A quad of 4 vertices and 6 indices, placed by
        // two nodes, adds 8 vertices and 12 corners.
        corners += primitive.indices < 0 ? count : std::min(CountOf(primitive.indices), kMaxAccessorElements);
      }
    }
    // Writes the message as it tests, and the chain below stops at the first limit exceeded, so
    // only that one is reported.
    const auto over = [&](std::size_t count, std::size_t limit, const char* what) {
      if (count <= limit) return false;
      error = fmt::format("it has {} {}, more than the {} a model may have", count, what, limit);
      return true;
    };
    return !over(primitives, kMaxModelPrimitives, "primitives") && !over(vertices, kMaxModelVertices, "vertices") &&
           !over(corners, kMaxModelIndices, "triangle corners");
  }

  bool AddPrimitive(const tinygltf::Primitive& primitive, const glm::mat4& world, const std::string& what,
                    ModelData& data, std::string& error) {
    // An unset mode is -1 in tinygltf, and glTF's default is triangles. Strips and fans are passed
    // over as well: only plain triangle lists go on.
    if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1) return true;  // points and lines: not drawn
    const auto position = primitive.attributes.find("POSITION");
    if (position == primitive.attributes.end()) {
      error = what + " has no POSITION";
      return false;
    }
    ModelPart part;
    // Failure shows only as text in error, so error must be empty on entry; otherwise a good
    // accessor would be taken for a failed one.
    AccessorView positions(model_, position->second, 3, what + " POSITION", error);
    if (!error.empty()) return false;
    if (!positions.IsFloat()) {
      error = what + " POSITION: expected floats";
      return false;
    }
    // Sized before the other readers run, as they check their indices and counts against it.
    part.vertices.resize(positions.Count());
    // glTF is right-handed: mirroring X keeps up and forward and makes it left-handed.
    const glm::mat4 toEngine = glm::scale(glm::mat4(1), Vector3(-1, 1, 1)) * world;
    // The inverse transpose keeps normals perpendicular under uneven scaling. With X doubled, the
    // tangent (1, -1, 0) becomes (2, -1, 0) and the normal (1, 1, 0) becomes (0.5, 1, 0), whose
    // dot product is still 0. Lengths change, so ReadNormals normalises afterwards.
    const glm::mat3 toEngineNormal = glm::transpose(glm::inverse(glm::mat3(toEngine)));
    for (std::size_t i = 0; i < positions.Count(); ++i) {
      const Vector3 local(positions.Float(i, 0), positions.Float(i, 1), positions.Float(i, 2));
      part.vertices[i].position = Vector3(toEngine * glm::vec4(local, 1));
    }
    // Indices come before normals because MakeNormals walks the triangles when the file has no
    // normals.
    if (!ReadIndices(primitive, what, part, error)) return false;
    if (!ReadNormals(primitive, what, toEngineNormal, part, error)) return false;
    if (!ReadUvs(primitive, what, part, error)) return false;
    // Without a material the part keeps its defaults: white and no image.
    if (primitive.material >= 0) {
      if (static_cast<std::size_t>(primitive.material) >= model_.materials.size()) {
        error = fmt::format("{} names material {}, which does not exist", what, primitive.material);
        return false;
      }
      const tinygltf::Material& material = model_.materials[static_cast<std::size_t>(primitive.material)];
      part.baseColor = BaseColor(material);
      if (!ImageOf(material.pbrMetallicRoughness.baseColorTexture, data, part.image, error)) return false;
    }
    data.parts.push_back(std::move(part));
    return true;
  }

  bool ReadIndices(const tinygltf::Primitive& primitive, const std::string& what, ModelPart& part,
                   std::string& error) {
    const std::size_t vertices = part.vertices.size();
    // Vertices are taken three at a time in file order: 7 of them give 0-1-2 and 3-4-5, and the
    // last is left out. Testing i + 2 avoids subtracting from an unsigned count, which would wrap
    // for fewer than two vertices.
    if (primitive.indices < 0) {
      for (std::size_t i = 0; i + 2 < vertices; i += 3) {
        for (std::size_t c = 0; c < 3; ++c) part.indices.push_back(static_cast<std::uint32_t>(i + c));
      }
      return true;
    }
    // The kind first: indices of the wrong kind are that, whatever their bounds.
    if (static_cast<std::size_t>(primitive.indices) < model_.accessors.size() &&
        !IsUnsignedWholeType(model_.accessors[static_cast<std::size_t>(primitive.indices)].componentType)) {
      error = what + " indices: expected unsigned whole numbers";
      return false;
    }
    // An accessor number that does not exist passes the kind test above and is reported from here.
    AccessorView indices(model_, primitive.indices, 1, what + " indices", error);
    if (!error.empty()) return false;
    part.indices.reserve(indices.Count());
    // A trailing partial triangle is dropped, as a drawing API would.
    for (std::size_t i = 0; i < indices.Count() - indices.Count() % 3; ++i) {
      // For 8 indices the loop ends after 8 - 8 % 3 = 6.
      const std::uint32_t index = indices.Whole(i);
      // Later code, MakeNormals first of all, indexes the vertices with these values unchecked.
      // With 4 vertices, 3 is the last index accepted.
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
    // The loop below writes into part.vertices by the normal's number, so the counts must be
    // equal.
    if (normals.Count() != part.vertices.size()) {
      error = fmt::format("{} NORMAL: {} normals for {} positions", what, normals.Count(), part.vertices.size());
      return false;
    }
    for (std::size_t i = 0; i < normals.Count(); ++i) {
      const Vector3 turned = toEngine * Vector3(normals.Float(i, 0), normals.Float(i, 1), normals.Float(i, 2));
      const float length = glm::length(turned);
      // A normal of zero length cannot be normalised and becomes straight up, as in MakeNormals.
      part.vertices[i].normal = length > 0 ? turned / length : Vector3(0, 1, 0);
    }
    return true;
  }

  bool ReadUvs(const tinygltf::Primitive& primitive, const std::string& what, ModelPart& part,
               std::string& error) const {
    const auto uv = primitive.attributes.find("TEXCOORD_0");
    if (uv == primitive.attributes.end()) return true;
    AccessorView uvs(model_, uv->second, 2, what + " TEXCOORD_0", error);
    if (!error.empty()) return false;
    // Integers that are not normalised are refused because their raw values are not texture
    // coordinates in the 0 to 1 range.
    if (uvs.Count() != part.vertices.size() || !(uvs.IsFloat() || uvs.IsNormalized())) {
      error = fmt::format("{} TEXCOORD_0: expected one float pair a position", what);
      return false;
    }
    // glTF puts the texture origin at the top-left, as ModelVertex does, so V is not flipped.
    for (std::size_t i = 0; i < uvs.Count(); ++i) part.vertices[i].uv = {uvs.Float(i, 0), uvs.Float(i, 1)};
    return true;
  }

  /// The base colour image as RGBA, decoded once per image (`image` -1 without one); false,
  /// with `error` set, when it cannot be decoded.
  bool ImageOf(const tinygltf::TextureInfo& info, ModelData& data, int& image, std::string& error) {
    // A missing texture is no failure: the early returns below report success with -1, and the
    // part is drawn in its base colour. A texture that asks for another coordinate set is dropped
    // too, since ReadUvs reads only TEXCOORD_0.
    image = -1;
    if (info.index < 0 || static_cast<std::size_t>(info.index) >= model_.textures.size() || info.texCoord != 0)
      return true;
    const int source = model_.textures[static_cast<std::size_t>(info.index)].source;
    if (source < 0 || static_cast<std::size_t>(source) >= model_.images.size()) return true;
    // Materials sharing a source share one decoded copy: if source 5 was decoded first it is image
    // 0, and later uses get 0 without decoding.
    if (const auto known = images_.find(source); known != images_.end()) {
      image = known->second;
      return true;
    }
    ModelImage rgba;
    if (!DecodeModelImage(model_.images[static_cast<std::size_t>(source)], rgba, error)) {
      // The new text is built in full before it replaces error, so error can be both an argument
      // and the target.
      error = fmt::format("image {}: {}", source, error);
      return false;
    }
    data.images.push_back(std::move(rgba));
    image = static_cast<int>(data.images.size()) - 1;
    images_.emplace(source, image);
    return true;
  }

  // Held by reference, so the model must outlive the reader.
  const tinygltf::Model& model_;
  // From an image's number in the file to its place in ModelData::images.
  std::map<int, int> images_;
};

}  // namespace

std::optional<ModelData> ReadGltf(const ContentFolder& content, const std::filesystem::path& file,
                                  std::string& error) {
  const bool binary = file.extension() == ".glb";
  // The loader is later given these same bytes, not a second reading of the file, so what was
  // checked is what gets parsed.
  const std::optional<std::string> bytes = ReadCheckedModelFile(file, binary, error);
  if (!bytes) return std::nullopt;
  tinygltf::TinyGLTF loader;
  // The callbacks must be in place before loading, as the buffers and images a ".gltf" names are
  // opened during it. The cast is needed because the user pointer is not const; the callbacks turn
  // it back into a const folder.
  loader.SetFsCallbacks({FileExists, ExpandFilePath, ReadWholeFile, RefuseWrite,
                         const_cast<ContentFolder*>(&content)});
  loader.SetImageLoader(KeepEncodedImage, nullptr);
  tinygltf::Model model;
  std::string problem, warning;
  // Names inside the model are resolved relative to the model's own folder.
  const std::string folder = file.parent_path().string();
  const auto* start = reinterpret_cast<const unsigned char*>(bytes->data());
  const auto size = static_cast<unsigned int>(bytes->size());
  const bool read = binary ? loader.LoadBinaryFromMemory(&model, &problem, &warning, start, size, folder)
                           : loader.LoadASCIIFromString(&model, &problem, &warning, bytes->data(), size, folder);
  // Warnings neither fail the read nor reach the caller.
  if (!read) {
    error = problem.empty() ? std::string("it is not a glTF 2.0 file") : OneLine(problem);
    // Files outside the folder read as missing, so that errors never tell what exists there.
    if (error.find("File not found") != std::string::npos)
      error += " (the buffers and images a model names must be files inside the content folder)";
    return std::nullopt;
  }
  // The dot matters: "2.0" and "2.1" pass, while "1.0" and "20.0" are refused.
  if (!model.asset.version.starts_with("2.")) {
    error = fmt::format("it is glTF \"{}\": only glTF 2.0 is read", model.asset.version);
    return std::nullopt;
  }
  ModelData data;
  // The data holds its own copies of vertices and pixels, so the model and the file's bytes can go
  // when this function returns.
  if (!Reader(model).Read(data, error)) return std::nullopt;
  return data;
}

}  // namespace Waystrike::Engine
