// How a pointing device's raw coordinates land on the screen: an affine map fitted to shots at
// known points (the corners and the centre), so a gun that reads a little skewed, shifted or
// scaled still hits where it points.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "engine/math/Math.hpp"

namespace Waystrike::Engine {

struct PointerCalibration {
  /// screen.x = t[0]·raw.x + t[1]·raw.y + t[2], screen.y = t[3]·raw.x + t[4]·raw.y + t[5]. Raw
  /// coordinates run 0..1 across the device's range from its top-left (as devices report them),
  /// the screen 0..1 from the bottom-left; the default only turns y over.
  std::array<float, 6> terms{1, 0, 0, 0, -1, 1};

  /// Screen fractions of a raw reading.
  Vector2 Apply(Vector2 raw) const;
  /// The least-squares map taking each raw point to its screen point; nothing when fewer than
  /// three points are given or they lie on one line (no map follows from them).
  static std::optional<PointerCalibration> Fit(std::span<const Vector2> raw, std::span<const Vector2> screen);
  /// The points a calibration asks the player to shoot, as screen fractions: the four corners
  /// (inset, so the mark is whole on the screen), then the centre.
  static std::array<Vector2, 5> Targets();
};

}  // namespace Waystrike::Engine
