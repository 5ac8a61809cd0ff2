// Fitting and applying a pointing device's calibration.
#include "engine/scene/PointerCalibration.hpp"

#include <cmath>

namespace Waystrike::Engine {
namespace {

using Row = std::array<double, 3>;

double Determinant(const Row& a, const Row& b, const Row& c) {
  return a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) + a[2] * (b[0] * c[1] - b[1] * c[0]);
}

/// Solves the symmetric 3×3 system `m`·x = `v` by Cramer's rule; `det` is m's determinant.
Row Solve(const std::array<Row, 3>& m, const Row& v, double det) {
  Row x{};
  for (int column = 0; column < 3; ++column) {
    std::array<Row, 3> replaced = m;
    for (int row = 0; row < 3; ++row) replaced[row][column] = v[row];
    x[column] = Determinant(replaced[0], replaced[1], replaced[2]) / det;
  }
  return x;
}

}  // namespace

Vector2 PointerCalibration::Apply(Vector2 raw) const {
  return {terms[0] * raw.x + terms[1] * raw.y + terms[2], terms[3] * raw.x + terms[4] * raw.y + terms[5]};
}

std::optional<PointerCalibration> PointerCalibration::Fit(std::span<const Vector2> raw,
                                                          std::span<const Vector2> screen) {
  if (raw.size() != screen.size() || raw.size() < 3) return std::nullopt;
  // Normal equations of the least squares: the same matrix for both screen coordinates.
  std::array<Row, 3> m{};
  Row forX{}, forY{};
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const Row point{raw[i].x, raw[i].y, 1};
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) m[row][column] += point[row] * point[column];
      forX[row] += point[row] * screen[i].x;
      forY[row] += point[row] * screen[i].y;
    }
  }
  const double det = Determinant(m[0], m[1], m[2]);
  // The points' spread, squared twice over: below this share of it they are all but on one line.
  const double scale = m[0][0] * m[1][1] + 1e-30;
  if (!std::isfinite(det) || std::abs(det) < 1e-9 * scale * static_cast<double>(raw.size())) return std::nullopt;
  const Row x = Solve(m, forX, det);
  const Row y = Solve(m, forY, det);
  PointerCalibration fitted;
  for (int i = 0; i < 3; ++i) {
    fitted.terms[i] = static_cast<float>(x[i]);
    fitted.terms[3 + i] = static_cast<float>(y[i]);
  }
  return fitted;
}

std::array<Vector2, 5> PointerCalibration::Targets() {
  return {Vector2(0.1f, 0.9f), Vector2(0.9f, 0.9f), Vector2(0.9f, 0.1f), Vector2(0.1f, 0.1f), Vector2(0.5f, 0.5f)};
}

}  // namespace Waystrike::Engine
