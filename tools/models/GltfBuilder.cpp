// glTF JSON and binary chunks for box models.
#include "tools/models/GltfBuilder.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <nlohmann/json.hpp>

namespace Waystrike::Tools {

using Engine::Vector2;
using Engine::Vector3;
using Json = nlohmann::ordered_json;

namespace {

// Number codes that glTF takes over from OpenGL: the first two name an accessor's component type,
// the last two the use of a buffer view.
constexpr int kFloat = 5126;
constexpr int kUnsignedShort = 5123;
constexpr int kArrayBuffer = 34962;
constexpr int kElementArrayBuffer = 34963;

// The first three lists run in parallel, one entry a vertex; the indices point into them.
struct BoxMesh {
  std::vector<Vector3> positions, normals;
  std::vector<Vector2> uvs;
  std::vector<std::uint16_t> indices;
};

/// Four corners a face, counter-clockwise seen from outside, as glTF expects of front faces.
BoxMesh MakeBox(Vector3 size) {
  BoxMesh mesh;
  const Vector3 half = size * 0.5f;
  // Corners are not shared between faces, since each face needs its own normal and texture
  // coordinates: 24 vertices and 36 indices, not 8 vertices.
  const Vector3 axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {1.0f, -1.0f}) {
      const Vector3 normal = axes[axis] * side;
      // Taking the axes in cyclic order makes right x up equal the normal (Y x Z = X). On the
      // negative side the swap flips the product, which keeps the winding counter-clockwise from
      // outside.
      Vector3 right = axes[(axis + 1) % 3], up = axes[(axis + 2) % 3];
      if (side < 0) std::swap(right, up);
      const auto base = static_cast<std::uint16_t>(mesh.positions.size());
      const std::array<Vector2, 4> corners{Vector2(-1, -1), Vector2(1, -1), Vector2(1, 1), Vector2(-1, 1)};
      for (Vector2 corner : corners) {
        // The sum has only 1 and -1 as components, and the product with `half` goes component by
        // component: for size {2, 4, 6} the first corner of the +X face is (1, -2, -3).
        mesh.positions.push_back((normal + right * corner.x + up * corner.y) * half);
        mesh.normals.push_back(normal);
        // v is flipped because glTF puts the texture's origin at the top left: the corner with y =
        // 1 gets v = 0.
        mesh.uvs.push_back({(corner.x + 1) * 0.5f, (1 - corner.y) * 0.5f});
      }
      for (int index : {0, 1, 2, 0, 2, 3}) mesh.indices.push_back(static_cast<std::uint16_t>(base + index));
    }
  }
  return mesh;
}

// Copies the values as they lie in memory, so T must be trivially copyable and without padding,
// and the machine little-endian, as glTF buffers are.
template <class T>
void Append(std::vector<std::uint8_t>& buffer, const std::vector<T>& values) {
  const std::size_t at = buffer.size();
  buffer.resize(at + values.size() * sizeof(T));
  std::memcpy(buffer.data() + at, values.data(), values.size() * sizeof(T));
}

std::string Base64(const std::vector<std::uint8_t>& bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t here = std::min<std::size_t>(3, bytes.size() - i);
    // Up to three bytes fill 24 bits from the top, read out as four digits of 6 bits. Missing
    // bytes count as zero and their digits become '=': the single byte 4D gives "TQ==".
    const std::uint32_t chunk = (std::uint32_t{bytes[i]} << 16) | (here > 1 ? std::uint32_t{bytes[i + 1]} << 8 : 0) |
                                (here > 2 ? std::uint32_t{bytes[i + 2]} : 0);
    for (std::size_t digit = 0; digit < 4; ++digit) text += digit <= here ? kDigits[(chunk >> (18 - 6 * digit)) & 63] : '=';
  }
  return text;
}

Json Floats(std::initializer_list<float> values) {
  Json array = Json::array();
  for (float value : values) array.push_back(value);
  return array;
}

// Adds up to three bytes; a size of 13 becomes 16, and a multiple of 4 stays as it is.
void PadTo4(std::vector<std::uint8_t>& bytes, std::uint8_t with) {
  while (bytes.size() % 4 != 0) bytes.push_back(with);
}

// Least significant byte first, as GLB requires, so 0x46546C67 comes out as the letters "glTF".
void PutWord(std::vector<std::uint8_t>& bytes, std::uint32_t word) {
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(word >> shift));
}

}  // namespace

// The returned index is the material's place in the written file too, because Document writes the
// list in the order of adding.
int GltfBuilder::AddMaterial(std::string name, Engine::Color color, std::string imageUri) {
  materials_.push_back({std::move(name), color, std::move(imageUri)});
  return static_cast<int>(materials_.size()) - 1;
}

// Only records the box; the mesh is made on output. `material` must be an index from AddMaterial
// of this same builder and is not checked here. `rotation` is in degrees.
void GltfBuilder::AddBox(std::string name, Vector3 centre, Vector3 size, int material, Vector3 rotation) {
  boxes_.push_back({std::move(name), centre, size, rotation, material});
}

// The order here (positions, normals, texture coordinates, indices, box by box) must match the
// addView calls in Document, which work out the offsets without looking at these bytes. A box
// takes 288 + 288 + 192 + 72 = 840 bytes, a multiple of 4, so the next box's floats stay aligned.
std::vector<std::uint8_t> GltfBuilder::Buffer() const {
  std::vector<std::uint8_t> buffer;
  for (const Box& box : boxes_) {
    const BoxMesh mesh = MakeBox(box.size);
    Append(buffer, mesh.positions);
    Append(buffer, mesh.normals);
    Append(buffer, mesh.uvs);
    Append(buffer, mesh.indices);
  }
  return buffer;
}

std::string GltfBuilder::Document(bool embedBuffer) const {
  Json root;
  root["asset"] = {{"version", "2.0"}, {"generator", "waystrike_models"}};
  root["scene"] = 0;
  Json nodes = Json::array(), meshes = Json::array(), accessors = Json::array(), views = Json::array();
  Json sceneNodes = Json::array();
  std::size_t offset = 0;
  // Claims the next stretch of the buffer and returns the view's index. It advances `offset`, so
  // the calls have to come in the order in which Buffer appends.
  auto addView = [&](std::size_t bytes, int target) {
    views.push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes}, {"target", target}});
    offset += bytes;
    return views.size() - 1;
  };
  for (const Box& box : boxes_) {
    const BoxMesh mesh = MakeBox(box.size);
    const Vector3 half = box.size * 0.5f;
    const std::size_t first = accessors.size();
    const std::size_t vertices = mesh.positions.size();
    // glTF demands min and max for positions. They are the box's own half sizes, since the mesh is
    // centred on the origin.
    accessors.push_back({{"bufferView", addView(vertices * sizeof(Vector3), kArrayBuffer)},
                         {"componentType", kFloat},
                         {"count", vertices},
                         {"type", "VEC3"},
                         {"min", Floats({-half.x, -half.y, -half.z})},
                         {"max", Floats({half.x, half.y, half.z})}});
    accessors.push_back({{"bufferView", addView(vertices * sizeof(Vector3), kArrayBuffer)},
                         {"componentType", kFloat},
                         {"count", vertices},
                         {"type", "VEC3"}});
    accessors.push_back({{"bufferView", addView(vertices * sizeof(Vector2), kArrayBuffer)},
                         {"componentType", kFloat},
                         {"count", vertices},
                         {"type", "VEC2"}});
    accessors.push_back({{"bufferView", addView(mesh.indices.size() * sizeof(std::uint16_t), kElementArrayBuffer)},
                         {"componentType", kUnsignedShort},
                         {"count", mesh.indices.size()},
                         {"type", "SCALAR"}});
    // The four accessors were added in a row, so they are found by counting up from `first`.
    Json primitive = {{"attributes", {{"POSITION", first}, {"NORMAL", first + 1}, {"TEXCOORD_0", first + 2}}},
                      {"indices", first + 3},
                      {"material", box.material}};
    meshes.push_back({{"name", box.name}, {"primitives", Json::array({primitive})}});
    Json node = {{"name", box.name}, {"mesh", meshes.size() - 1}};
    // The place goes on the node and not into the vertices, so a rotation turns the box about its
    // own centre.
    node["translation"] = Floats({box.centre.x, box.centre.y, box.centre.z});
    if (box.rotation != Vector3(0, 0, 0)) {
      const Engine::Quaternion turn(glm::radians(box.rotation));
      // glTF stores a quaternion as x, y, z, w, with w last. Without a rotation the key is left
      // out, which glTF reads as no turn.
      node["rotation"] = Floats({turn.x, turn.y, turn.z, turn.w});
    }
    // Taken before the push, so the size is the index this node is about to get.
    sceneNodes.push_back(nodes.size());
    nodes.push_back(std::move(node));
  }
  Json materials = Json::array(), textures = Json::array(), images = Json::array();
  for (const Material& material : materials_) {
    // Both factors default to 1 in glTF, so the metallic one must be written as 0 to get a plain,
    // non-metal surface.
    Json pbr = {{"baseColorFactor", Floats({material.color.r, material.color.g, material.color.b, material.color.a})},
                {"metallicFactor", 0},
                {"roughnessFactor", 1}};
    if (!material.imageUri.empty()) {
      // Image and texture are added in pairs, so their indices stay equal. Two materials with the
      // same image get an entry each.
      images.push_back({{"uri", material.imageUri}});
      textures.push_back({{"source", images.size() - 1}});
      pbr["baseColorTexture"] = {{"index", textures.size() - 1}};
    }
    materials.push_back({{"name", material.name}, {"pbrMetallicRoughness", pbr}});
  }
  root["scenes"] = Json::array({{{"nodes", sceneNodes}}});
  root["nodes"] = nodes;
  root["meshes"] = meshes;
  root["materials"] = materials;
  // glTF does not allow these arrays to be empty, so they appear only when a material has an
  // image.
  if (!textures.empty()) {
    root["textures"] = textures;
    root["images"] = images;
  }
  root["accessors"] = accessors;
  root["bufferViews"] = views;
  Json buffer = {{"byteLength", offset}};
  // Without a uri, the first buffer of a GLB file means its binary chunk; a .gltf file carries the
  // same bytes as base64 text.
  if (embedBuffer) buffer["uri"] = "data:application/octet-stream;base64," + Base64(Buffer());
  root["buffers"] = Json::array({buffer});
  return root.dump(1) + "\n";
}

std::string GltfBuilder::Gltf() const { return Document(true); }

std::vector<std::uint8_t> GltfBuilder::Glb() const {
  const std::string text = Document(false);
  std::vector<std::uint8_t> json(text.begin(), text.end());
  // Padding comes before the lengths are written, because GLB chunk lengths include it. JSON has
  // to be padded with spaces to stay valid text, the binary chunk with zeros.
  PadTo4(json, ' ');
  std::vector<std::uint8_t> binary = Buffer();
  PadTo4(binary, 0);
  std::vector<std::uint8_t> file;
  PutWord(file, 0x46546C67);  // "glTF"
  PutWord(file, 2);
  // The length of the whole file: the 12 byte header, then an 8 byte chunk header before each of
  // the two chunks.
  PutWord(file, static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + binary.size()));
  PutWord(file, static_cast<std::uint32_t>(json.size()));
  PutWord(file, 0x4E4F534A);  // "JSON"
  file.insert(file.end(), json.begin(), json.end());
  PutWord(file, static_cast<std::uint32_t>(binary.size()));
  PutWord(file, 0x004E4942);  // "BIN\0"
  file.insert(file.end(), binary.begin(), binary.end());
  return file;
}

}  // namespace Waystrike::Tools
