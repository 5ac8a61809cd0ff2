// docs/demo.md lists every component and record of the kit and the content files that use it;
// this test keeps that table true: no component of the game folders left out, no row for a
// name that is gone, and each file a row names really uses it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "engine/registry/Registry.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path kSource = WAYSTRIKE_SOURCE_DIR;
const fs::path kContent = WAYSTRIKE_CONTENT;

/// Components (WAYSTRIKE_COMPONENT) and records (kTypeName) declared in the game folders.
std::set<std::string> KitTypes() {
  const std::regex component(R"(WAYSTRIKE_COMPONENT\((\w+),)");
  const std::regex record(R"re(kTypeName = "(\w+)")re");
  std::set<std::string> names;
  // Records are the plain ones of types/; the other folders' kTypeName names asset kinds.
  for (const char* folder : {"core", "player", "targets", "items", "presentation", "services", "types"}) {
    if (!fs::is_directory(kSource / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(kSource / folder)) {
      if (entry.path().extension() != ".hpp") continue;
      const std::string text = ReadFile(entry.path());
      const bool records = entry.path().parent_path().filename() == "types";
      for (const std::regex* pattern : {&component, records ? &record : &component}) {
        for (std::sregex_iterator match(text.begin(), text.end(), *pattern), end; match != end; ++match) {
          names.insert((*match)[1]);
        }
      }
    }
  }
  return names;
}

/// The table's rows: the name in the first column, the files named in the second.
std::map<std::string, std::vector<std::string>> TableRows() {
  const std::string text = ReadFile(kSource / "docs/demo.md");
  const std::size_t start = text.find("## Every component of the kit");
  std::map<std::string, std::vector<std::string>> rows;
  if (start == std::string::npos) return rows;
  std::istringstream lines(text.substr(start));
  const std::regex row(R"(^\| `(\w+)` \| ([^|]*) \|)");
  const std::regex file(R"(`([^`]+\.json)`)");
  for (std::string line; std::getline(lines, line);) {
    std::smatch cells;
    if (!std::regex_search(line, cells, row)) continue;
    const std::string files = cells[2];
    auto& named = rows[cells[1]];
    for (std::sregex_iterator match(files.begin(), files.end(), file), end; match != end; ++match) {
      named.push_back((*match)[1]);
    }
  }
  return rows;
}

/// The fields of registered components that hold lists of the record `name`.
std::set<std::string> FieldsHolding(const std::string& name) {
  std::set<std::string> fields;
  for (const Engine::TypeInfo* type : Engine::Registry::All()) {
    for (const Engine::FieldInfo& field : type->fields) {
      const Engine::FieldType* element = field.type->element;
      if (field.type->kind == Engine::FieldKind::List && element != nullptr && element->name == name) {
        fields.insert(field.name);
      }
    }
  }
  return fields;
}

/// Every component record of a scene or template file.
void Components(const Json& object, std::vector<const Json*>& out) {
  if (!object.is_object()) return;
  if (object.contains("components")) {
    for (const Json& component : object["components"]) out.push_back(&component);
  }
  if (object.contains("children")) {
    for (const Json& child : object["children"]) Components(child, out);
  }
}

bool Uses(const Json& file, const std::string& name) {
  std::vector<const Json*> components;
  if (file.contains("objects")) {
    for (const Json& object : file["objects"]) Components(object, components);
  } else {
    Components(file, components);
  }
  const std::set<std::string> holders = FieldsHolding(name);
  for (const Json* component : components) {
    if (!component->is_object()) continue;
    if (component->value("type", "") == name) return true;
    for (const std::string& field : holders) {
      if (component->contains(field) && !(*component)[field].empty()) return true;
    }
  }
  return false;
}

TEST(DemoTableTest, EveryComponentOfTheKitHasARowAndEveryRowAName) {
  const std::set<std::string> kit = KitTypes();
  const auto rows = TableRows();
  ASSERT_GT(kit.size(), 20u) << "the game folders were not found under " << kSource;
  for (const std::string& name : kit) EXPECT_TRUE(rows.count(name)) << name << " has no row in docs/demo.md";
  for (const auto& [name, files] : rows) {
    EXPECT_TRUE(kit.count(name)) << "docs/demo.md has a row for " << name << ", which the kit does not declare";
    EXPECT_FALSE(files.empty()) << name << "'s row names no content file";
  }
}

TEST(DemoTableTest, EveryFileARowNamesUsesItsComponent) {
  for (const auto& [name, files] : TableRows()) {
    for (const std::string& file : files) {
      const fs::path path = kContent / file;
      ASSERT_TRUE(fs::is_regular_file(path)) << name << ": no file content/" << file;
      EXPECT_TRUE(Uses(Json::parse(ReadFile(path)), name)) << "content/" << file << " does not use " << name;
    }
  }
}

}  // namespace
}  // namespace Waystrike::Testing
