// An object's transform: its position, rotation and scale relative to its parent, a count of
// their changes, and the world pose computed from them and the parent's once read after a change.
#pragma once

#include <cstdint>

#include "engine/math/Math.hpp"

namespace Waystrike::Engine {

/// A count of an object's changes, compared for equality only: a cache that holds would need
/// 2^32 changes of one object between two looks to be fooled (two years of one a frame), and
/// 32 bits let both of a transform's counts sit beside its local pose.
using ChangeVersion = std::uint32_t;

/// Kept by its object, which owns the hierarchy and marks the world pose stale after a change
/// of its own or above it. What a root's move or turn, and a turn's test of whether its object
/// or the parent moved, read and write comes first: the object keeps the transform in its first
/// cache line, after its owner, its parent and its handle.
struct Transform {
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  ChangeVersion version = 0;               // of the local values
  mutable ChangeVersion worldVersion = 0;  // of the world pose, counted as it is recomputed
  mutable bool worldStale = true;          // the world pose below is computed when read after a change
  mutable bool inverseStale = true;
  Vector3 scale{1, 1, 1};
  mutable Quaternion worldRotation{1, 0, 0, 0};
  mutable Vector3 lossyScale{1, 1, 1};
  /// The world matrix without its last row, which is always (0, 0, 0, 1).
  mutable glm::mat4x3 worldMatrix{1};
  mutable glm::mat4 inverse{1};

  /// Computes the world pose from the local values and `parent` (null for a root), whose own
  /// world pose is fresh.
  void Recompute(const Transform* parent) const;
  /// A world point in local space, through the inverse of the fresh world matrix.
  Vector3 InverseTransformPoint(Vector3 world) const;
};

}  // namespace Waystrike::Engine
