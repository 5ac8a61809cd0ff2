// The overlay shows registered fields as dumps read them, through the type registry.
#include "engine/desktop/FieldText.hpp"

#include <gtest/gtest.h>

#include "engine/scene/Renderer.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike::Engine {
namespace {

// Goes through the component's type information, as the overlay does, instead of naming the
// member. The const_cast is there because access takes a mutable pointer.
std::string Field(const Component& component, std::string_view name) {
  const FieldInfo* field = component.Type().FindField(name);
  EXPECT_NE(field, nullptr) << name;
  // An unknown name has already failed the expectation; returning empty text avoids a null
  // dereference and lets the test go on.
  return field == nullptr ? "" : FieldText(*field->type, field->access(const_cast<Component*>(&component)));
}

TEST(FieldText, ShowsEachKindOfFieldAsTheRegistryDescribesIt) {
  World world;
  Object& crate = world.CreateObject("Crate");
  Renderer& renderer = crate.AddComponent<Renderer>();
  renderer.shape = PrimitiveShape::Sphere;
  renderer.model = "models/crate.gltf";
  renderer.SetColor("_Color", {1, 0.5f, 0, 1});
  EXPECT_EQ(Field(renderer, "shape"), "sphere");
  EXPECT_EQ(Field(renderer, "model"), "\"models/crate.gltf\"");
  EXPECT_EQ(Field(renderer, "colors"), "[{property: \"_Color\", color: rgba(1.00, 0.50, 0.00, 1.00)}]");
  // Together with "_Color" this makes nine entries, so "3 more" means that six are written out
  // before the cut.
  for (int i = 0; i < 8; ++i) renderer.SetColor("_Extra" + std::to_string(i), {0, 0, 0, 1});
  EXPECT_NE(Field(renderer, "colors").find(", … 3 more]"), std::string::npos) << "long lists are cut";
}

}  // namespace
}  // namespace Waystrike::Engine
