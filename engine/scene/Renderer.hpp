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
  /// "_Color" (white when the material lacks it) and "_EmissionColor" (none when it lacks it),
  /// read every frame by drawing: each property is found by name once, and again only when the
  /// list of colours changes its length or storage, or a designer edits it.
  Color BaseColor() const;
  Color EmissionColor() const;

  ~Renderer() override;
  void OnSwitchedOn() override;
  void OnSwitchedOff() override;
  void OnValueChanged() override { colorsSeen_ = nullptr; }

 private:
  friend class RendererList;
  static constexpr std::size_t kUnlisted = ~std::size_t{0};
  /// Finds the two colours again when the list is not the one last looked at.
  void FindColors() const;

  std::size_t listSlot_ = kUnlisted;  // place in the world's RendererList while switched on
  mutable const MaterialColor* colorsSeen_ = nullptr;
  mutable std::size_t colorsCount_ = 0;
  mutable int baseSlot_ = -1, emissionSlot_ = -1;  // -1: not in the material
};

}  // namespace Waystrike::Engine
