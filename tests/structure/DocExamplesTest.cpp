// Every JSON example of docs/*.md that is marked as a level, a template or an input script
// loads, so that an example cannot drift from the format. A block is marked by the words after
// "json" on its opening fence:
//   ```json level                      a scene file (named by its "scene" key)
//   ```json template templates/arrow   a template file at that path
//   ```json script                     an input script
// A doc's examples share one content folder, so its level may place its templates.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/InputScript.hpp"
#include "engine/io/SceneFile.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Testing {
namespace {

namespace fs = std::filesystem;

struct Example {
  std::string kind;  // "level", "template" or "script"
  std::string path;  // a template's path
  std::string text;
  std::string where;  // "docs/level-format.md:38"
};

/// The marked JSON blocks of one doc, in order.
std::vector<Example> MarkedExamples(const fs::path& doc) {
  std::vector<Example> examples;
  std::ifstream in(doc);
  std::string line;
  Example* open = nullptr;
  bool inFence = false;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.starts_with("```")) {
      if (open != nullptr) open->text += line + '\n';
      continue;
    }
    inFence = !inFence;
    open = nullptr;
    std::istringstream words(line.substr(3));
    Example example;
    std::string language;
    if (inFence && words >> language >> example.kind && language == "json") {
      words >> example.path;
      example.where = "docs/" + doc.filename().string() + ":" + std::to_string(number);
      open = &examples.emplace_back(std::move(example));
    }
  }
  return examples;
}

/// Where a level or template example goes in the doc's content folder.
std::string FileOf(const Example& example) {
  if (example.kind == "template") return example.path + std::string(Engine::ContentFolder::kTemplateSuffix);
  return nlohmann::json::parse(example.text).value("scene", "Example") + std::string(Engine::ContentFolder::kSceneSuffix);
}

std::string Problems(const Example& example, const TestFolder& folder) {
  if (example.kind == "script") {
    folder.Write("example.input.json", example.text);
    std::vector<std::string> errors;
    const bool ok = App::InputScript::Load(folder / "example.input.json", errors).has_value();
    std::string text;
    for (const std::string& error : errors) text += error + '\n';
    return ok ? std::string() : text + "(refused)";
  }
  const Engine::SceneFile file = Engine::SceneFile::Load(Engine::ContentFolder(folder.Path()), folder / FileOf(example));
  return file.ErrorText();
}

class DocExamplesTest : public ::testing::TestWithParam<std::string> {};

TEST_P(DocExamplesTest, EveryMarkedExampleLoads) {
  const std::vector<Example> examples = MarkedExamples(fs::path(WAYSTRIKE_SOURCE_DIR) / "docs" / GetParam());
  TestFolder folder("doc-examples");
  for (const Example& example : examples) {
    ASSERT_TRUE(example.kind == "level" || example.kind == "template" || example.kind == "script")
        << example.where << ": unknown mark \"" << example.kind << "\": expected level, template or script";
    ASSERT_TRUE(example.kind != "template" || !example.path.empty())
        << example.where << ": a template example needs its path (```json template templates/NAME)";
    ASSERT_TRUE(nlohmann::json::accept(example.text)) << example.where << ": not JSON";
    if (example.kind != "script") folder.Write(FileOf(example), example.text);
  }
  for (const Example& example : examples) EXPECT_EQ(Problems(example, folder), "") << example.where;
}

std::vector<std::string> Docs() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(WAYSTRIKE_SOURCE_DIR) / "docs")) {
    if (entry.path().extension() == ".md") names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

INSTANTIATE_TEST_SUITE_P(Docs, DocExamplesTest, ::testing::ValuesIn(Docs()), [](const auto& info) {
  std::string name = fs::path(info.param).stem().string();
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
});

TEST(DocExamples, TheLevelFormatPageMarksItsFileExamples) {
  const std::vector<Example> examples = MarkedExamples(fs::path(WAYSTRIKE_SOURCE_DIR) / "docs" / "level-format.md");
  EXPECT_GE(std::count_if(examples.begin(), examples.end(), [](const Example& e) { return e.kind == "level"; }), 2);
  EXPECT_GE(std::count_if(examples.begin(), examples.end(), [](const Example& e) { return e.kind == "template"; }), 1);
}

}  // namespace
}  // namespace Waystrike::Testing
