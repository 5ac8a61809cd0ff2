// A small vector painter for the demo's sprites: shapes given by signed distances (in pixels,
// negative inside), filled with smooth edges and laid over each other.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Waystrike::Tools {

struct Point {
  float x = 0;
  float y = 0;
};

struct Paint {
  float r = 1, g = 1, b = 1, a = 1;
};

/// A signed distance: below 0 inside the shape, above 0 outside, in pixels.
using Shape = std::function<float(Point)>;

namespace Shapes {
Shape Circle(Point centre, float radius);
Shape Ring(Point centre, float radius, float halfWidth);
Shape Box(Point centre, Point half, float corner = 0);
Shape Segment(Point from, Point to, float halfWidth);
/// A closed polygon, its corners in order.
Shape Polygon(std::vector<Point> corners);
/// A star of `points` tips between radii `inner` and `outer`, a tip pointing up.
Shape Star(Point centre, int points, float inner, float outer);
Shape Union(Shape a, Shape b);
Shape Outline(Shape shape, float halfWidth);
}  // namespace Shapes

class Picture {
 public:
  Picture(int width, int height);
  /// Lays `paint` over the picture wherever `shape` covers it (y grows downward).
  void Fill(const Shape& shape, Paint paint);
  /// As Fill, with the paint's colour darkened from `top` (1) to `bottom` (given factor) down the picture.
  void FillShaded(const Shape& shape, Paint paint, float bottom);
  /// Sets every pixel to what `colour` gives at its centre (for textures drawn pixel by pixel).
  void PaintEach(const std::function<Paint(Point)>& colour);
  /// Multiplies the colours by 1 − `strength` … 1 + `strength` of a seeded noise that repeats
  /// across the picture's edges (so a texture laid side by side shows no seam), its grain
  /// `cell` pixels wide.
  void Grain(unsigned long long seed, int cell, float strength);
  /// PNG bytes.
  std::string Png() const;
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  int width_;
  int height_;
  std::vector<float> pixels_;  // straight RGBA
};

/// A deterministic decimal in [0, 1) for drawing and synthesis: the same on every platform.
class Dice {
 public:
  explicit Dice(unsigned long long seed) : state_(seed) {}
  float Next();

 private:
  unsigned long long state_;
};

}  // namespace Waystrike::Tools
