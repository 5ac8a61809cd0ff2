// Draws an object as a primitive shape or a named model, with its own material: named colour
// properties ("_Color", "_EmissionColor") that belong to this object alone, so that changing
// one object's colours (a hit flash) never changes another's, not even a copy's.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.hpp"

namespace Waystrike::Engine {

enum class PrimitiveShape { Cube, Sphere, Capsule, Plane, Quad, Cylinder };

constexpr std::array<std::string_view, 6> EnumNames(PrimitiveShape) {
  return {"cube", "sphere", "capsule", "plane", "quad", "cylinder"};
}

/// One colour property of a material.
struct MaterialColor {
  static constexpr std::string_view kTypeName = "MaterialColor";
  using Self = MaterialColor;
  static void DescribeRecord(RecordBuilder<MaterialColor>& record);
  std::string property;
  Color color;
};

class Renderer : public Component {
  WAYSTRIKE_COMPONENT(Renderer, Component);

  /// Drawn when no model is named.
  PrimitiveShape shape = PrimitiveShape::Cube;
  /// A model by name; when set it is drawn instead of the shape.
  std::string model;
  /// This object's material colours, one entry a property.
  std::vector<MaterialColor> colors;
  /// A PNG picture in the content folder drawn on the shape, tinted by "_Color" ("" for none;
  /// a model keeps its own textures).
  std::string texture;
  /// Scene units one repeat of the texture spans, laid on each face by the face's own axes in
  /// the object's scaled space (so it keeps its size however the object is scaled, and moves
  /// with it); 0 maps the whole texture once on each face of the shape.
  float textureSize = 0;

  bool HasColor(std::string_view property) const;
  /// The property's colour; transparent black when the material lacks it.
  Color GetColor(std::string_view property) const;
  /// Sets the property, adding it when the material lacks it.
  void SetColor(std::string_view property, Color color);
};

}  // namespace Waystrike::Engine
