// Editor marks: the lines, spheres and boxes components draw to show their layout
// (waypoint links, paths, flying areas). The map command turns them into a picture.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Math.hpp"

namespace Waystrike::Engine {

namespace MarkColors {
inline constexpr Color kGreen{0, 1, 0, 1};
inline constexpr Color kRed{1, 0, 0, 1};
inline constexpr Color kBlue{0, 0, 1, 1};
inline constexpr Color kMagenta{1, 0, 1, 1};
inline constexpr Color kYellow{1, 0.92f, 0.016f, 1};
inline constexpr Color kCyan{0, 1, 1, 1};
inline constexpr Color kWhite{1, 1, 1, 1};
}  // namespace MarkColors

class Marks {
 public:
  enum class Shape { Line, Sphere, WireSphere, WireBox, Label };
  struct Mark {
    Shape shape;
    Color color;
    Vector3 from;  // line start, sphere or box centre, label position
    Vector3 to;    // line end; box size; sphere radius in x
    std::string text;
  };

  /// The colour of the marks drawn after it.
  void SetColor(Color color) { color_ = color; }
  Color GetColor() const { return color_; }
  void Line(Vector3 from, Vector3 to) { marks_.push_back({Shape::Line, color_, from, to, {}}); }
  void Sphere(Vector3 centre, float radius) { marks_.push_back({Shape::Sphere, color_, centre, {radius, 0, 0}, {}}); }
  void WireSphere(Vector3 centre, float radius) {
    marks_.push_back({Shape::WireSphere, color_, centre, {radius, 0, 0}, {}});
  }
  void WireBox(Vector3 centre, Vector3 size) { marks_.push_back({Shape::WireBox, color_, centre, size, {}}); }
  void Label(Vector3 position, std::string text) {
    marks_.push_back({Shape::Label, color_, position, {}, std::move(text)});
  }
  const std::vector<Mark>& All() const { return marks_; }

 private:
  Color color_ = MarkColors::kWhite;
  std::vector<Mark> marks_;
};

}  // namespace Waystrike::Engine
