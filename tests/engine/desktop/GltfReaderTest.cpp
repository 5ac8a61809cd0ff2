// The glTF reader: boxes written by the model generator come back in the engine's axes with
// their node transforms and materials; broken files and files outside the content folder are
// refused with the reason. No display needed.
#include "engine/desktop/GltfReader.hpp"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <nlohmann/json.hpp>

#include "tests/support/CaseName.hpp"
#include "tests/support/TestFolder.hpp"
#include "tools/models/GltfBuilder.hpp"

namespace Waystrike::Engine {
namespace {

using Testing::TestFolder;
using Tools::GltfBuilder;

/// A box 1 × 2 × 3 whose node stands at (1, 2, 3) in the file's axes, in a green material.
GltfBuilder OffsetBox() {
  GltfBuilder model;
  const int green = model.AddMaterial("Green", {0, 1, 0, 0.5f});
  // Centre (1, 2, 3) and size (1, 2, 3) give x from 0.5 to 1.5, y from 1 to 3 and z from 1.5 to
  // 4.5. Tests below edit this model's JSON by index, such as `nodes[0]` and `materials[0]`, so
  // whatever is added here must leave those places unchanged.
  model.AddBox("Box", {1, 2, 3}, {1, 2, 3}, green);
  return model;
}

class GltfReaderTest : public ::testing::Test {
 protected:
  // Clears the last reason first, so a text found in `error` afterwards belongs to this read. The
  // content folder goes in along with the path because files named by the model must lie inside
  // it.
  std::optional<ModelData> Read(const std::string& name) {
    error.clear();
    return ReadGltf(ContentFolder(content.Path()), content / name, error);
  }
  TestFolder content{"gltf"};
  std::string error;
};

TEST_F(GltfReaderTest, ABoxComesBackMirroredAcrossXAtItsNodesPlace) {
  const GltfBuilder model = OffsetBox();
  content.Write("box.gltf", model.Gltf());
  const std::vector<std::uint8_t> glb = model.Glb();
  // Built from the byte range, since binary glTF holds zero bytes that would cut a C string short.
  content.Write("box.glb", std::string(glb.begin(), glb.end()));
  for (const char* file : {"box.gltf", "box.glb"}) {
    SCOPED_TRACE(file);
    const std::optional<ModelData> data = Read(file);
    ASSERT_TRUE(data.has_value()) << error;
    ASSERT_EQ(data->parts.size(), 1u);
    const ModelPart& part = data->parts[0];
    // Six faces with four corners each: corners are not shared between faces, as each face needs
    // its own normal. Two triangles a face make 6 × 2 × 3 = 36 indices.
    EXPECT_EQ(part.vertices.size(), 24u);
    EXPECT_EQ(part.indices.size(), 36u);
    EXPECT_EQ(part.baseColor, (Color{0, 1, 0, 0.5f}));
    // -1 stands for a part without an image; otherwise this is an index into `images`.
    EXPECT_EQ(part.image, -1);
    // The bounds start inside out, so the first vertex replaces both.
    Vector3 low(1e9f), high(-1e9f);
    for (const ModelVertex& vertex : part.vertices) {
      low = glm::min(low, vertex.position);
      high = glm::max(high, vertex.position);
      EXPECT_NEAR(glm::length(vertex.normal), 1, 1e-5);
      // Normals point away from the box's centre, through the mirror too.
      EXPECT_GT(glm::dot(vertex.normal, vertex.position - Vector3(-1, 2, 3)), 0);
    }
    // Only x changes sign: 0.5 to 1.5 in the file becomes -1.5 to -0.5, while y and z stay. These
    // are whole and half numbers, which a float holds exactly, so plain equality works.
    EXPECT_EQ(low, Vector3(-1.5f, 1, 1.5f));
    EXPECT_EQ(high, Vector3(-0.5f, 3, 4.5f));
  }
}

TEST_F(GltfReaderTest, ABaseColourImageBesideTheFileIsReadAsRgba) {
  const unsigned char grey[] = {10, 200};  // two grey pixels
  // Two pixels wide, one high, one channel, with rows of 2 bytes.
  ASSERT_NE(stbi_write_png((content / "grey.png").c_str(), 2, 1, 1, grey, 2), 0);
  GltfBuilder model;
  model.AddBox("Box", {0, 0, 0}, {1, 1, 1}, model.AddMaterial("Painted", {1, 1, 1, 1}, "grey.png"));
  content.Write("painted.gltf", model.Gltf());
  const std::optional<ModelData> data = Read("painted.gltf");
  ASSERT_TRUE(data.has_value()) << error;
  ASSERT_EQ(data->images.size(), 1u);
  EXPECT_EQ(data->parts[0].image, 0);
  const ModelImage& image = data->images[0];
  EXPECT_EQ(image.width, 2);
  EXPECT_EQ(image.height, 1);
  // One grey channel is spread over red, green and blue, and the absent alpha becomes 255: 10
  // turns into 10, 10, 10, 255.
  EXPECT_EQ(image.rgba, (std::vector<std::uint8_t>{10, 10, 10, 255, 200, 200, 200, 255}));
}

struct BrokenCase {
  const char* name;
  /// Spoils the generator's box file; null to write `text` instead.
  void (*spoil)(nlohmann::json& file);
  // Read only when `spoil` is null.
  const char* text;
  const char* error;  // a part of the reason given
  friend void PrintTo(const BrokenCase& each, std::ostream* out) { *out << each.name; }
};

class GltfReaderRefuses : public GltfReaderTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(GltfReaderRefuses, ABrokenModelWithItsReason) {
  TestFolder outside("gltf-outside");
  outside.Write("secret.bin", std::string(1024, '\0'));
  // The link's own path lies inside the content folder and only its target is outside, so
  // comparing path texts would not catch it. The target exists, which rules out a missing file as
  // the reason.
  std::filesystem::create_symlink(outside / "secret.bin", content / "link.bin");
  const BrokenCase& each = GetParam();
  if (each.spoil != nullptr) {
    nlohmann::json file = nlohmann::json::parse(OffsetBox().Gltf());
    each.spoil(file);
    content.Write("broken.gltf", file.dump());
  } else {
    content.Write("broken.gltf", each.text);
  }
  EXPECT_FALSE(Read("broken.gltf").has_value());
  EXPECT_NE(error.find(each.error), std::string::npos) << error;
}

// The spoiled cases start from the box that reads well in the tests above, so the refusal comes
// from the change. In OffsetPastTheBuffer the offset is 616 below 2^64: a sum adding 616 or more
// to it would wrap round to a small number and seem to fit. NodeLoop makes node 0 its own child.
INSTANTIATE_TEST_SUITE_P(
    Files, GltfReaderRefuses,
    ::testing::Values(
        BrokenCase{"NotJson", nullptr, "{ \"asset\": ", "parse error"},
        BrokenCase{"NotGltf2", nullptr, R"({ "asset": { "version": "1.0" } })", "only glTF 2.0"},
        BrokenCase{"NothingToDraw", [](nlohmann::json& file) { file["scenes"][0]["nodes"] = nlohmann::json::array(); },
                   nullptr, "no triangles"},
        BrokenCase{"CountPastTheBuffer", [](nlohmann::json& file) { file["accessors"][0]["count"] = 100000; },
                   nullptr, "runs past the end of its buffer"},
        BrokenCase{"OffsetPastTheBuffer",
                   [](nlohmann::json& file) { file["accessors"][0]["byteOffset"] = 18446744073709551000u; }, nullptr,
                   "runs past the end of its buffer"},
        BrokenCase{"StrideTooWide", [](nlohmann::json& file) { file["bufferViews"][0]["byteStride"] = 1u << 30; },
                   nullptr, "byteStride"},
        BrokenCase{"NodeLoop", [](nlohmann::json& file) { file["nodes"][0]["children"] = {0}; }, nullptr,
                   "loops"},
        BrokenCase{"BufferUpAndOut",
                   [](nlohmann::json& file) { file["buffers"][0]["uri"] = "../gltf-outside/secret.bin"; }, nullptr,
                   "must be files inside the content folder"},
        BrokenCase{"BufferLinkedOutward", [](nlohmann::json& file) { file["buffers"][0]["uri"] = "link.bin"; },
                   nullptr, "must be files inside the content folder"},
        BrokenCase{"MissingMaterial", [](nlohmann::json& file) { file["materials"] = nlohmann::json::array(); },
                   nullptr, "material 0"},
        BrokenCase{"FloatIndices", [](nlohmann::json& file) { file["accessors"][file["meshes"][0]["primitives"][0]["indices"].get<int>()]["componentType"] = 5126; },
                   nullptr, "indices: expected unsigned whole numbers"},
        BrokenCase{"ImageViewPastItsBuffer",
                   [](nlohmann::json& file) {
                     // Appended at the end, so the box's own views keep their numbers; the image
                     // then takes the last index. No texture uses this image, yet its view must
                     // still be checked.
                     file["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", 1u << 30}, {"byteLength", 16}});
                     file["images"] = {{{"bufferView", file["bufferViews"].size() - 1}, {"mimeType", "image/png"}}};
                   },
                   nullptr, "image 0: buffer view"}),
    Testing::CaseName());

// --- hostile files that once crashed the reader or cost gigabytes ---

/// `bytes` as an image's data: address (the media type is a label; the decoder reads the bytes).
std::string DataUri(const std::string& bytes) {
  static constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text = "data:image/png;base64,";
  // Takes three bytes at a time as one 24-bit group and writes it as four 6-bit digits.
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t taken = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = 0;
    // Missing bytes count as zero. The cast keeps bytes of 128 and above from turning negative and
    // filling the upper bits.
    for (std::size_t b = 0; b < 3; ++b) group = group << 8 | (b < taken ? static_cast<unsigned char>(bytes[i + b]) : 0u);
    // `taken` bytes need `taken` + 1 digits, and "=" fills the rest. A lone "M" (0x4D) makes the
    // group 0x4D0000, whose first digits are 19 and 16, giving "TQ==".
    for (std::size_t c = 0; c < 4; ++c) text += c <= taken ? kDigits[group >> (18 - 6 * c) & 63] : '=';
  }
  return text;
}

/// An 18-byte TGA header that claims 23,000 × 23,000 true-colour pixels and holds none.
std::string HugeTgaHeader() {
  std::string header(18, '\0');
  header[2] = 2;  // uncompressed true colour
  // Width, then height, low byte first: 23000 is 0x59D8, stored as D8 59. At 24 bits a pixel the
  // claimed picture would take about 1.6 gigabytes.
  header[12] = static_cast<char>(23000 & 0xff), header[13] = static_cast<char>(23000 >> 8);
  header[14] = static_cast<char>(23000 & 0xff), header[15] = static_cast<char>(23000 >> 8);
  header[16] = 24;
  return header;
}

TEST_F(GltfReaderTest, ANodeChainAsDeepAsItsNodesIsWalkedWithoutRecursion) {
  nlohmann::json file = nlohmann::json::parse(OffsetBox().Gltf());
  constexpr int kChain = 20000;
  nlohmann::json box = file["nodes"][0];
  // Pass `i` adds node `i + 1` with node `i + 2` as its child, and the last one, node 20000,
  // points to node 0, the box. Starting the scene at node 1 puts the whole chain above the box,
  // which must still come back as the single part.
  for (int i = 0; i < kChain; ++i) file["nodes"].push_back({{"children", {i + 2 <= kChain ? i + 2 : 0}}});
  file["scenes"][0]["nodes"] = {1};
  content.Write("chain.gltf", file.dump());
  const std::optional<ModelData> data = Read("chain.gltf");
  ASSERT_TRUE(data.has_value()) << error;
  EXPECT_EQ(data->parts.size(), 1u);
}

TEST_F(GltfReaderTest, DeeplyNestedJsonIsRefusedBeforeTheLibraryParsesIt) {
  nlohmann::json file = nlohmann::json::parse(OffsetBox().Gltf());
  file["extras"] = "NEST";
  std::string text = file.dump();
  // The brackets replace the quoted marker, 6 characters long, in the finished text, so the test
  // never builds a tree 30000 levels deep itself. They sit in "extras", which glTF leaves to
  // applications, so depth is the only thing wrong.
  text.replace(text.find("\"NEST\""), 6, std::string(30000, '[') + std::string(30000, ']'));
  content.Write("nested.gltf", text);
  EXPECT_FALSE(Read("nested.gltf").has_value());
  EXPECT_NE(error.find("nested deeper than 64 levels"), std::string::npos) << error;
}

TEST_F(GltfReaderTest, AHugeImageIsNeitherDecodedWhenUnusedNorWhenATextureNamesIt) {
  nlohmann::json file = nlohmann::json::parse(OffsetBox().Gltf());
  file["images"] = {{{"uri", DataUri(HugeTgaHeader())}}};
  content.Write("unused.gltf", file.dump());
  const std::optional<ModelData> unused = Read("unused.gltf");
  ASSERT_TRUE(unused.has_value()) << error;
  // No texture names the image, so the model reads well and the image is left out.
  EXPECT_TRUE(unused->images.empty());

  // Material 0 now leads to texture 0 and that to image 0, so the image is needed. The reason
  // quotes the size claimed in the header, although no pixels follow it.
  file["textures"] = {{{"source", 0}}};
  file["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", 0}};
  content.Write("used.gltf", file.dump());
  EXPECT_FALSE(Read("used.gltf").has_value());
  EXPECT_NE(error.find("image 0: it is 23000 x 23000 pixels, more than the 16384 a side"), std::string::npos) << error;
}

TEST_F(GltfReaderTest, PrimitivesSharingOneAccessorAreCountedForTheWholeModel) {
  nlohmann::json file = nlohmann::json::parse(OffsetBox().Gltf());
  // A copy, not a reference, because the next line empties the array it comes from.
  const nlohmann::json primitive = file["meshes"][0]["primitives"][0];
  file["meshes"][0]["primitives"] = nlohmann::json::array();
  // All the copies use the same accessors, so the buffer does not grow, but drawing them would
  // mean 5000 × 24 = 120,000 vertices. A check of each primitive alone would pass; only the total
  // shows the excess.
  for (int i = 0; i < 5000; ++i) file["meshes"][0]["primitives"].push_back(primitive);
  content.Write("many.gltf", file.dump());
  EXPECT_FALSE(Read("many.gltf").has_value());
  EXPECT_NE(error.find("it has 5000 primitives, more than the 4096 a model may have"), std::string::npos) << error;
}

}  // namespace
}  // namespace Waystrike::Engine
