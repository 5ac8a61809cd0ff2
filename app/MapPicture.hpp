// The map's picture: world x/z to pixels, SVG text and colours, and labels placed so that
// none overlaps another or leaves the picture.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.hpp"

namespace Waystrike::App {

/// World x/z to picture pixels (x to the right, z up the picture), fitted to the bounds of
/// everything drawn.
class Projection {
 public:
  static constexpr float kPicture = 1000;  // pixels across the larger side
  static constexpr float kMargin = 40;

  void Include(Engine::Vector3 point, float radius = 0);
  void Fit();
  Engine::Vector2 operator()(Engine::Vector3 point) const;
  float Length(float metres) const { return metres * scale_; }
  Engine::Vector2 Size() const;

 private:
  Engine::Vector2 low_{1e30f, 1e30f};
  Engine::Vector2 high_{-1e30f, -1e30f};
  float scale_ = 1;
};

std::string Escape(std::string_view text);
std::string Rgb(Engine::Color color);

/// Places labels one by one: beside their point where there is room, else farther out on a
/// leader line, else in a column of their own below the picture.
class LabelPlacer {
 public:
  static constexpr float kFontSize = 11;

  explicit LabelPlacer(Engine::Vector2 picture) : picture_(picture) {}
  /// The SVG of one label for the point (a leader line when it stands away from it).
  std::string Place(Engine::Vector2 point, std::string_view text);
  /// Extra height the labels that found no room need below the picture.
  float Overflow() const { return overflow_; }

 private:
  struct Box {
    Engine::Vector2 low, high;
  };
  bool Free(const Box& box) const;

  Engine::Vector2 picture_;
  std::vector<Box> taken_;
  float overflow_ = 0;
};

}  // namespace Waystrike::App
