/*
 * Turns shapes into pixels. A shape is a closure that gives a signed distance for a point, and
 * shapes nest by capturing others by value. The picture asks a shape for the distance at each
 * pixel's centre, makes a coverage of it and blends the paint into a float RGBA buffer, which
 * becomes bytes only when the PNG is written. Calls build on what is already there: a later fill
 * lies on top, and grain changes only what was painted before it.
 */
#include "tools/assets/Picture.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/assets/DemoAssets.hpp"

namespace Waystrike::Tools {

namespace {

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

}  // namespace

namespace Shapes {

Shape Circle(Point c, float radius) {
  return [=](Point p) { return Length(p.x - c.x, p.y - c.y) - radius; };
}

// With radius 14 and halfWidth 1.3 the distance is -1.3 on the centre line and 0 at 12.7 and 15.3.
Shape Ring(Point c, float radius, float halfWidth) {
  return [=](Point p) { return std::abs(Length(p.x - c.x, p.y - c.y) - radius) - halfWidth; };
}

// `half` includes the rounding: q is measured from a box shrunk by `corner`, which is then grown
// back. With half {20, 16} and corner 4, a point 22 right of the centre has q = (6, -12) and lies
// 6 - 4 = 2 outside.
Shape Box(Point c, Point half, float corner) {
  return [=](Point p) {
    const float qx = std::abs(p.x - c.x) - half.x + corner;
    const float qy = std::abs(p.y - c.y) - half.y + corner;
    return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - corner;
  };
}

Shape Segment(Point a, Point b, float halfWidth) {
  return [=](Point p) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    // The nearest place along the segment, 0 at a and 1 at b; clamping it rounds the ends. The two
    // points must differ, as their squared distance is the divisor.
    const float t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return Length(p.x - a.x - t * dx, p.y - a.y - t * dy) - halfWidth;
  };
}

Shape Polygon(std::vector<Point> v) {
  return [v = std::move(v)](Point p) {
    float best = 1e9f;
    bool inside = false;
    // j trails i and starts at the last corner, so the closing edge is measured too.
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
      const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
      const float wx = p.x - v[i].x, wy = p.y - v[i].y;
      const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
      best = std::min(best, Length(wx - ex * t, wy - ey * t));
      // Counts the edges crossed by a ray to the right: an odd number means inside, whichever way
      // the corners run. The first test also keeps ey from being 0 in the division.
      if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < ex * (p.y - v[i].y) / ey + v[i].x) inside = !inside;
    }
    return inside ? -best : best;
  };
}

Shape Star(Point c, int points, float inner, float outer) {
  std::vector<Point> corners;
  for (int k = 0; k < 2 * points; ++k) {
    // k = 0 gives -90 degrees, which is up because y grows downward; five points step by 36
    // degrees, tip and notch in turn.
    const double angle = std::numbers::pi * k / points - std::numbers::pi / 2;
    const float radius = k % 2 == 0 ? outer : inner;
    corners.push_back({c.x + radius * static_cast<float>(std::cos(angle)), c.y + radius * static_cast<float>(std::sin(angle))});
  }
  return Polygon(std::move(corners));
}

// The smaller distance wins, so an Outline of the result follows the joined silhouette and not the
// edges hidden within it.
Shape Union(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](Point p) { return std::min(a(p), b(p)); };
}

Shape Outline(Shape shape, float halfWidth) {
  return [shape = std::move(shape), halfWidth](Point p) { return std::abs(shape(p)) - halfWidth; };
}

}  // namespace Shapes

Picture::Picture(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height * 4, 0.0f) {}

void Picture::Fill(const Shape& shape, Paint paint) { FillShaded(shape, paint, 1); }

void Picture::FillShaded(const Shape& shape, Paint paint, float bottom) {
  for (int y = 0; y < height_; ++y) {
    // The shade runs over the picture's height, not the shape's: row 0 gets 1 and the last row
    // gets `bottom`.
    const float shade = 1 + (bottom - 1) * static_cast<float>(y) / static_cast<float>(std::max(1, height_ - 1));
    for (int x = 0; x < width_; ++x) {
      // An edge through the pixel's centre covers half of it; half a pixel further in covers it
      // fully, half a pixel out not at all.
      const float cover = std::clamp(0.5f - shape({x + 0.5f, y + 0.5f}), 0.0f, 1.0f) * paint.a;
      if (cover <= 0) continue;
      float* px = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
      const float alpha = cover + px[3] * (1 - cover);
      const float colour[3] = {paint.r * shade, paint.g * shade, paint.b * shade};
      // The colours are stored unmultiplied, hence the division by alpha: half cover on an empty
      // pixel keeps the full paint colour at alpha 0.5. The skip above keeps alpha over 0.
      for (int k = 0; k < 3; ++k) px[k] = (colour[k] * cover + px[k] * px[3] * (1 - cover)) / alpha;
      px[3] = alpha;
    }
  }
}

void Picture::PaintEach(const std::function<Paint(Point)>& colour) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const Paint paint = colour({x + 0.5f, y + 0.5f});
      float* px = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
      px[0] = paint.r, px[1] = paint.g, px[2] = paint.b, px[3] = paint.a;
    }
  }
}

void Picture::Grain(unsigned long long seed, int cell, float strength) {
  // A lattice of random values that wraps at the picture's size, smoothly blended between.
  const int columns = std::max(1, width_ / cell), rows = std::max(1, height_ / cell);
  Dice dice(seed);
  std::vector<float> lattice(static_cast<std::size_t>(columns) * rows);
  for (float& value : lattice) value = dice.Next() * 2 - 1;
  auto at = [&](int i, int j) { return lattice[static_cast<std::size_t>((j % rows) * columns + (i % columns))]; };
  auto smooth = [](float t) { return t * t * (3 - 2 * t); };
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      // At width 128 and cell 16 there are 8 columns; the last pixel gives u = 7.97, so it blends
      // column 7 with column 8, which wraps to 0.
      const float u = (x + 0.5f) * columns / width_, v = (y + 0.5f) * rows / height_;
      const int i = static_cast<int>(u), j = static_cast<int>(v);
      const float fu = smooth(u - i), fv = smooth(v - j);
      const float top = at(i, j) + (at(i + 1, j) - at(i, j)) * fu;
      const float bottom = at(i, j + 1) + (at(i + 1, j + 1) - at(i, j + 1)) * fu;
      const float factor = 1 + strength * (top + (bottom - top) * fv);
      float* px = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
      for (int k = 0; k < 3; ++k) px[k] = std::clamp(px[k] * factor, 0.0f, 1.0f);
    }
  }
}

std::string Picture::Png() const {
  std::vector<unsigned char> bytes(pixels_.size());
  for (std::size_t k = 0; k < pixels_.size(); ++k) {
    bytes[k] = static_cast<unsigned char>(std::lround(std::clamp(pixels_[k], 0.0f, 1.0f) * 255));
  }
  return EncodePng(width_, height_, bytes);
}

float Dice::Next() {
  state_ += 0x9e3779b97f4a7c15ull;
  unsigned long long z = state_;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  z ^= z >> 31;
  // The top 24 bits fit a float exactly, so the largest result stays just below 1 instead of
  // rounding up to it.
  return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

}  // namespace Waystrike::Tools
