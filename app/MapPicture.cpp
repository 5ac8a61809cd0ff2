/*
 * Turns world positions into picture pixels and finds room for names. A projection is used in a
 * fixed order: include everything, fit once, then convert points and lengths. The label placer
 * remembers each box it has handed out, so its result depends on the order of calls, and its
 * overflow height is final only after the last label.
 */
#include "app/MapPicture.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Waystrike::App {

using namespace Engine;

namespace {

// An estimate, as no font is measured: a name of 10 characters is taken to be 68.2 pixels wide.
constexpr float kCharWidth = 0.62f * LabelPlacer::kFontSize;  // sans-serif, on average
constexpr float kLineHeight = LabelPlacer::kFontSize + 3;
constexpr int kDirections = 16;
constexpr int kRings = 24;
constexpr float kRingStep = 12;  // pixels further out for each ring

}  // namespace

void Projection::Include(Vector3 point, float radius) {
  // The bounds' y holds world z. They start inverted, so the first point sets both ends.
  low_ = {std::min(low_.x, point.x - radius), std::min(low_.y, point.z - radius)};
  high_ = {std::max(high_.x, point.x + radius), std::max(high_.y, point.z + radius)};
}

void Projection::Fit() {
  // Still inverted means nothing was included; the bounds then collapse to the origin.
  if (low_.x > high_.x) low_ = high_ = {0, 0};
  // At least one metre, so a single point does not divide by zero. Bounds of 50 by 20 metres give
  // 20 pixels per metre and a picture of 1080 by 480 with margins.
  const float span = std::max({high_.x - low_.x, high_.y - low_.y, 1.f});
  scale_ = kPicture / span;
}

Vector2 Projection::operator()(Vector3 point) const {
  // Picture y grows downward, so z is measured from its upper bound: the largest z lands on the
  // top margin.
  return {kMargin + (point.x - low_.x) * scale_, kMargin + (high_.y - point.z) * scale_};
}

Vector2 Projection::Size() const {
  return {2 * kMargin + (high_.x - low_.x) * scale_, 2 * kMargin + (high_.y - low_.y) * scale_};
}

std::string Escape(std::string_view text) {
  std::string escaped;
  // Each source character is looked at once, so the ampersands added here are not escaped again.
  for (char c : text) {
    if (c == '<')
      escaped += "&lt;";
    else if (c == '>')
      escaped += "&gt;";
    else if (c == '&')
      escaped += "&amp;";
    else if (c == '"')
      escaped += "&quot;";
    else
      escaped += c;
  }
  return escaped;
}

std::string Rgb(Color color) {
  // Clamping first keeps overbright or negative values in 0 to 255, and adding 0.5 rounds: 0.5
  // becomes 128. Alpha is dropped.
  auto channel = [](float value) { return static_cast<int>(std::clamp(value, 0.f, 1.f) * 255 + 0.5f); };
  return fmt::format("rgb({},{},{})", channel(color.r), channel(color.g), channel(color.b));
}

bool LabelPlacer::Free(const Box& box) const {
  if (box.low.x < 0 || box.low.y < 0 || box.high.x > picture_.x || box.high.y > picture_.y) return false;
  // The comparisons are strict, so boxes may touch edge to edge.
  return std::none_of(taken_.begin(), taken_.end(), [&](const Box& other) {
    return box.low.x < other.high.x && other.low.x < box.high.x && box.low.y < other.high.y &&
           other.low.y < box.high.y;
  });
}

std::string LabelPlacer::Place(Vector2 point, std::string_view text) {
  const Vector2 size{kCharWidth * static_cast<float>(text.size()) + 2, kLineHeight};
  // Beside the point first (right above it, right below, left above, left below, ...), then
  // the same directions farther out.
  for (int ring = 0; ring < kRings; ++ring) {
    const float distance = 5 + kRingStep * static_cast<float>(ring);
    for (int k = 0; k < kDirections; ++k) {
      // Starts at upper right and goes clockwise on screen in steps of 22.5 degrees.
      const float angle = -0.7853982f + 6.2831853f * static_cast<float>(k) / kDirections;
      const Vector2 toward{std::cos(angle) * distance, std::sin(angle) * distance};
      // The box hangs off the point on the side it lies toward.
      const Vector2 low{point.x + toward.x - (toward.x < -0.01f ? size.x : 0),
                        point.y + toward.y - (toward.y < 0.01f ? size.y : 0)};
      const Box box{low, low + size};
      if (!Free(box)) continue;
      taken_.push_back(box);
      std::string svg = fmt::format(
          "<text x=\"{:.1f}\" y=\"{:.1f}\" fill=\"white\" font-size=\"{:.0f}\" font-family=\"sans-serif\">{}</text>\n",
          low.x + 1, low.y + kFontSize, kFontSize, Escape(text));
      if (ring == 0) return svg;
      // Clamping the point into the box gives the box's nearest spot, where the leader line ends.
      const Vector2 end{std::clamp(point.x, low.x, low.x + size.x), std::clamp(point.y, low.y, low.y + size.y)};
      return fmt::format("<line x1=\"{:.1f}\" y1=\"{:.1f}\" x2=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"rgb(150,150,160)\" "
                         "stroke-width=\"0.6\"/>\n",
                         point.x, point.y, end.x, end.y) +
             svg;
    }
  }
  // No room near the point: a line of its own under the picture, numbered at the point.
  const int number = static_cast<int>(overflow_ / kLineHeight) + 1;
  const float y = picture_.y + overflow_ + kFontSize;
  overflow_ += kLineHeight;
  return fmt::format(
      "<text x=\"{:.1f}\" y=\"{:.1f}\" fill=\"rgb(200,200,210)\" font-size=\"9\" font-family=\"sans-serif\">{}</text>\n"
      "<text x=\"8\" y=\"{:.1f}\" fill=\"rgb(200,200,210)\" font-size=\"{:.0f}\" font-family=\"sans-serif\">{}:</text>\n"
      "<text x=\"32\" y=\"{:.1f}\" fill=\"white\" font-size=\"{:.0f}\" font-family=\"sans-serif\">{}</text>\n",
      point.x + 3, point.y - 3, number, y, kFontSize, number, y, kFontSize, Escape(text));
}

}  // namespace Waystrike::App
