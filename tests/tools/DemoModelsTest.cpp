// The demo's committed models are what the generator writes today (run scripts/make-models.sh
// after changing it), and writing them twice gives the same bytes.
#include "tools/models/DemoModels.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace Waystrike::Tools {
namespace {

TEST(DemoModels, TheCommittedFilesAreTheGeneratorsOutput) {
  const std::vector<DemoModel> models = DemoModels();
  const std::vector<DemoModel> again = DemoModels();
  ASSERT_FALSE(models.empty());
  for (std::size_t i = 0; i < models.size(); ++i) {
    const DemoModel& each = models[i];
    std::ifstream file(std::string(WAYSTRIKE_CONTENT) + "/models/" + each.file, std::ios::binary);
    const std::string committed{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_EQ(committed, each.model.Gltf()) << each.file << " is stale: run scripts/make-models.sh";
    EXPECT_EQ(again[i].model.Gltf(), each.model.Gltf()) << each.file << " differs between two runs";
  }
}

}  // namespace
}  // namespace Waystrike::Tools
