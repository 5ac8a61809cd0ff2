// Every registered component type lists its fields in `Describe` in the order it declares
// them, so that a class reads as its level entry, its schema and its dumps do.
#include <gtest/gtest.h>

#include <memory>

#include "engine/registry/Registry.hpp"
#include "engine/scene/Component.hpp"

namespace Waystrike::Testing {
namespace {

TEST(DeclarationOrder, EveryTypeDescribesItsFieldsInTheOrderItDeclaresThem) {
  for (const Engine::TypeInfo* type : Engine::Registry::All()) {
    if (!type->create) continue;  // abstract: its fields are checked with the types made from it
    std::unique_ptr<Engine::Component> made = type->create();
    const char* previous = nullptr;
    std::string previousName;
    for (const Engine::FieldInfo& field : type->fields) {
      const auto* at = static_cast<const char*>(field.access(made.get()));
      EXPECT_TRUE(previous == nullptr || at > previous)
          << type->name << " lists \"" << field.name << "\" after \"" << previousName << "\" but declares it before";
      previous = at;
      previousName = field.name;
    }
  }
}

}  // namespace
}  // namespace Waystrike::Testing
