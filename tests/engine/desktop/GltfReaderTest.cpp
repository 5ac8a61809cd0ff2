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
  // Centre and size are both (1, 2, 3), with a different value per axis, so swapped axes or a
  // missing mirror would change the bounds the tests compare.
  GltfBuilder model;
  // The alpha of 0.5 differs from an opaque default, so losing it on the way through the file
  // would show.
  const int green = model.AddMaterial("Green", {0, 1, 0, 0.5f});
  model.AddBox("Box", {1, 2, 3}, {1, 2, 3}, green);
  return model;
}

class GltfReaderTest : public ::testing::Test {
 protected:
  // Clears the last reason first, so whatever stands in error afterwards belongs to this read. The
  // test folder serves as the content folder, the limit that referenced files must stay within.
  std::optional<ModelData> Read(const std::string& name) {
    error.clear();
    return ReadGltf(ContentFolder(content.Path()), content / name, error);
  }
  TestFolder content{"gltf"};
  std::string error;
};

// Writes one model in both the text and the binary form and holds both to the same expectations,
// so the two ways of loading cannot drift apart.
TEST_F(GltfReaderTest, ABoxComesBackMirroredAcrossXAtItsNodesPlace) {
  const GltfBuilder model = OffsetBox();
  content.Write("box.gltf", model.Gltf());
  const std::vector<std::uint8_t> glb = model.Glb();
  content.Write("box.glb", std::string(glb.begin(), glb.end()));
  for (const char* file : {"box.gltf", "box.glb"}) {
    SCOPED_TRACE(file);
    const std::optional<ModelData> data = Read(file);
    ASSERT_TRUE(data.has_value()) << error;
    ASSERT_EQ(data->parts.size(), 1u);
    const ModelPart& part = data->parts[0];
    // Six faces with four corners each: corners are not shared between faces, since each face
    // needs its own normal.
    EXPECT_EQ(part.vertices.size(), 24u);
    // Six faces of two triangles, three indices each.
    EXPECT_EQ(part.indices.size(), 36u);
    EXPECT_EQ(part.baseColor, (Color{0, 1, 0, 0.5f}));
    // -1 marks a part without an image; other values index the model's images.
    EXPECT_EQ(part.image, -1);
    // Starts with the bounds inside out, so the first vertex replaces both.
    Vector3 low(1e9f), high(-1e9f);
    for (const ModelVertex& vertex : part.vertices) {
      low = glm::min(low, vertex.position);
      high = glm::max(high, vertex.position);
      EXPECT_NEAR(glm::length(vertex.normal), 1, 1e-5);
      // Normals point away from the box's centre, through the mirror too.
      EXPECT_GT(glm::dot(vertex.normal, vertex.position - Vector3(-1, 2, 3)), 0);
    }
    // In the file x runs from 0.5 to 1.5, and the mirror turns that into -1.5 to -0.5. y is 2 ± 1
    // and z is 3 ± 1.5, both unmirrored.
    EXPECT_EQ(low, Vector3(-1.5f, 1, 1.5f));
    EXPECT_EQ(high, Vector3(-0.5f, 3, 4.5f));
  }
}

TEST_F(GltfReaderTest, ABaseColourImageBesideTheFileIsReadAsRgba) {
  const unsigned char grey[] = {10, 200};  // two grey pixels
  // Two pixels wide, one high, one channel, two bytes a row. stb returns 0 on failure, which would
  // otherwise surface later as a confusing read error.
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
  // The single grey channel is repeated into red, green and blue, and the alpha the file lacks is
  // filled in as 255.
  EXPECT_EQ(image.rgba, (std::vector<std::uint8_t>{10, 10, 10, 255, 200, 200, 200, 255}));
}

struct BrokenCase {
  // Labels the case in the output through PrintTo.
  const char* name;
  /// Spoils the generator's box file; null to write `text` instead.
  void (*spoil)(nlohmann::json& file);
  // Null in the rows that set spoil; each row uses exactly one of the two.
  const char* text;
  const char* error;  // a part of the reason given
  // GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
  // raw bytes.
  friend void PrintTo(const BrokenCase& each, std::ostream* out) { *out << each.name; }
};

// Takes Read, content and error from the reader's fixture and adds the parameter.
class GltfReaderRefuses : public GltfReaderTest, public ::testing::WithParamInterface<BrokenCase> {};

// Starts from a box that the reader accepts and spoils one thing, so a refusal can be put down to
// that one change.
TEST_P(GltfReaderRefuses, ABrokenModelWithItsReason) {
  TestFolder outside("gltf-outside");
  outside.Write("secret.bin", std::string(1024, '\0'));
  // The link's own path lies inside the content folder while its target does not, so a check of
  // the written path alone would accept it. The target exists, so a missing file cannot be the
  // cause of the refusal.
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
  // Looks for a part of the reason, so wording around it may change freely. It also guards against
  // a refusal for some other cause.
  EXPECT_NE(error.find(each.error), std::string::npos) << error;
}

// Several rows aim at arithmetic and lookups. The huge byteOffset lies 615 below the largest
// 64-bit value, so a sum of offset and length has little room before it wraps to a small number.
// NodeLoop makes node 0 its own child, and MissingMaterial empties the list while the box still
// refers to material 0.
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
                   nullptr, "material 0"}),
    Testing::CaseName());

}  // namespace
}  // namespace Waystrike::Engine
