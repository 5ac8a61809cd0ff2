// Model names resolve to glTF files inside the content folder and nowhere else.
#include "engine/files/ModelFile.hpp"

#include <gtest/gtest.h>

#include "tests/support/CaseName.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Testing {
namespace {

using Engine::ContentFolder;

// The error text doubles as the switch between the two outcomes: an empty one means that the model
// must resolve.
struct ModelCase {
  const char* name;
  const char* model;
  const char* error;  // a part of the error; "" when the model resolves
  friend void PrintTo(const ModelCase& each, std::ostream* out) { *out << each.name; }
};

class ModelPathTest : public ::testing::TestWithParam<ModelCase> {
 protected:
  // Each refused case needs its own cause. The text file exists, so it can only fail for its
  // ending, and the link has a valid name and an existing target, so it can only fail for where it
  // leads. The files in models come first because the link needs that folder to exist.
  void SetUp() override {
    outside.Write("secret.gltf", "{}");
    content.Write("models/crate.gltf", "{}");
    content.Write("models/crate.glb", "glTF");
    content.Write("models/notes.txt", "");
    std::filesystem::create_symlink(outside / "secret.gltf", content / "models/link.gltf");
  }
  TestFolder outside{"model-outside"};
  TestFolder content{"model-content"};
};

TEST_P(ModelPathTest, ResolvesOnlyModelFilesOfTheFolder) {
  const ModelCase& each = GetParam();
  std::string error;
  const auto file = Engine::ModelPath(ContentFolder(content.Path()), each.model, error);
  // The view compares the characters; comparing the pointer itself with "" would not.
  if (std::string_view(each.error).empty()) {
    ASSERT_TRUE(file.has_value()) << error;
    // The result is the content root joined with the name as written, for example the root
    // followed by models/crate.glb.
    EXPECT_EQ(*file, content / each.model);
  } else {
    EXPECT_FALSE(file.has_value());
    EXPECT_NE(error.find(each.error), std::string::npos) << error;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Models, ModelPathTest,
    ::testing::Values(ModelCase{"Gltf", "models/crate.gltf", ""}, ModelCase{"Glb", "models/crate.glb", ""},
                      ModelCase{"Missing", "models/barrel.gltf", "does not exist"},
                      ModelCase{"NotAModel", "models/notes.txt", "expected a .gltf or .glb file"},
                      ModelCase{"UpAndOut", "../secret.gltf", "is not valid"},
                      ModelCase{"Absolute", "/etc/secret.gltf", "is not valid"},
                      ModelCase{"LinkOutward", "models/link.gltf", "lies outside the content folder"}),
    CaseName());

}  // namespace
}  // namespace Waystrike::Testing
