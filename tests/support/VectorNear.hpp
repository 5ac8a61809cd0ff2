// A vector compared within a tolerance, component by component, so that a failure names the axis.
#pragma once

#include <gtest/gtest.h>

#include "engine/math/Math.hpp"

namespace Waystrike::Testing {

/// Positions read back after float arithmetic (casts, file round trips, flights) agree to 1e-4
/// scene units unless a test asks for less.
inline void ExpectNear(Engine::Vector3 actual, Engine::Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace Waystrike::Testing
