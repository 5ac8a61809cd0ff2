// Builds the primitive shapes: boxes from faces, the sphere and capsule as rings of latitude.
#include "engine/desktop/PrimitiveMesh.hpp"

#include <cmath>
#include <numbers>

namespace Waystrike::Engine {
namespace {

constexpr int kSegments = 24;  // around the Y axis
constexpr int kRings = 16;     // from pole to pole

/// Where a point of a face lies on the texture, read from outside: up is +Y on a side face and
/// +Z on a face turned up or down, right is what a viewer facing the face has on the right.
Vector2 FaceUv(Vector3 offset, Vector3 normal, Vector3 halfRight, Vector3 halfUp) {
  const Vector3 up = std::abs(normal.y) > 0.5f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
  const Vector3 right = glm::cross(up, -normal);
  const auto extent = [&](Vector3 axis) { return std::abs(glm::dot(halfRight, axis)) + std::abs(glm::dot(halfUp, axis)); };
  return {0.5f + 0.5f * glm::dot(offset, right) / extent(right), 0.5f - 0.5f * glm::dot(offset, up) / extent(up)};
}

/// A flat rectangle centred at `centre` spanned by `right` and `up` (half extents), facing `normal`.
void AddFace(PrimitiveMesh& mesh, Vector3 centre, Vector3 right, Vector3 up, Vector3 normal) {
  const auto base = static_cast<std::uint16_t>(mesh.vertices.size());
  for (Vector2 corner : {Vector2(-1, -1), Vector2(1, -1), Vector2(1, 1), Vector2(-1, 1)}) {
    const Vector3 offset = right * corner.x + up * corner.y;
    mesh.vertices.push_back({centre + offset, normal, FaceUv(offset, normal, right, up)});
  }
  for (int index : {0, 1, 2, 0, 2, 3}) mesh.indices.push_back(static_cast<std::uint16_t>(base + index));
}

PrimitiveMesh Cube() {
  PrimitiveMesh mesh;
  const Vector3 axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis) {
    const Vector3 right = axes[(axis + 1) % 3] * 0.5f;
    const Vector3 up = axes[(axis + 2) % 3] * 0.5f;
    AddFace(mesh, axes[axis] * 0.5f, right, up, axes[axis]);
    AddFace(mesh, axes[axis] * -0.5f, up, right, -axes[axis]);
  }
  return mesh;
}

/// A sphere of radius 0.5 whose upper and lower halves are moved apart by `stretch` each; with
/// a stretch the equator ring appears twice, and the band between them is the capsule's side.
PrimitiveMesh Lathe(float stretch) {
  PrimitiveMesh mesh;
  int rows = 0;
  for (int ring = 0; ring <= kRings; ++ring) {
    const bool equator = ring == kRings / 2;
    for (int copy = 0; copy < (equator && stretch > 0 ? 2 : 1); ++copy) {
      const float latitude = std::numbers::pi_v<float> * static_cast<float>(ring) / kRings;
      const float lift = (ring < kRings / 2 || (equator && copy == 0)) ? stretch : -stretch;
      for (int segment = 0; segment <= kSegments; ++segment) {
        const float longitude = 2 * std::numbers::pi_v<float> * static_cast<float>(segment) / kSegments;
        const Vector3 normal(std::sin(latitude) * std::cos(longitude), std::cos(latitude),
                             std::sin(latitude) * std::sin(longitude));
        mesh.vertices.push_back({normal * 0.5f + Vector3(0, lift, 0), normal,
                                 {static_cast<float>(segment) / kSegments, static_cast<float>(ring) / kRings}});
      }
      ++rows;
    }
  }
  for (int row = 0; row + 1 < rows; ++row) {
    for (int segment = 0; segment < kSegments; ++segment) {
      const int a = row * (kSegments + 1) + segment;
      const int b = a + kSegments + 1;
      for (int index : {a, b, a + 1, a + 1, b, b + 1}) mesh.indices.push_back(static_cast<std::uint16_t>(index));
    }
  }
  return mesh;
}

/// A round wall of kSegments faces around Y and a flat cap at each end.
PrimitiveMesh Cylinder() {
  PrimitiveMesh mesh;
  for (int segment = 0; segment <= kSegments; ++segment) {
    const float longitude = 2 * std::numbers::pi_v<float> * static_cast<float>(segment) / kSegments;
    const Vector3 normal(std::cos(longitude), 0, std::sin(longitude));
    const float u = static_cast<float>(segment) / kSegments;
    mesh.vertices.push_back({normal * 0.5f + Vector3(0, 0.5f, 0), normal, {u, 0}});
    mesh.vertices.push_back({normal * 0.5f - Vector3(0, 0.5f, 0), normal, {u, 1}});
  }
  for (int segment = 0; segment < kSegments; ++segment) {
    const int a = 2 * segment;
    for (int index : {a, a + 1, a + 2, a + 2, a + 1, a + 3}) mesh.indices.push_back(static_cast<std::uint16_t>(index));
  }
  for (const float side : {1.0f, -1.0f}) {
    const auto centre = static_cast<std::uint16_t>(mesh.vertices.size());
    const Vector3 normal(0, side, 0);
    mesh.vertices.push_back({normal * 0.5f, normal, {0.5f, 0.5f}});
    for (int segment = 0; segment <= kSegments; ++segment) {
      const float longitude = 2 * std::numbers::pi_v<float> * static_cast<float>(segment) / kSegments;
      const Vector2 rim(std::cos(longitude), std::sin(longitude));
      mesh.vertices.push_back({Vector3(rim.x * 0.5f, side * 0.5f, rim.y * 0.5f), normal,
                               {0.5f + 0.5f * rim.x, 0.5f - 0.5f * rim.y}});
    }
    for (int segment = 0; segment < kSegments; ++segment) {
      for (int index : {0, segment + 1, segment + 2}) mesh.indices.push_back(static_cast<std::uint16_t>(centre + index));
    }
  }
  return mesh;
}

PrimitiveMesh Flat(Vector3 right, Vector3 up, Vector3 normal) {
  PrimitiveMesh mesh;
  AddFace(mesh, {0, 0, 0}, right, up, normal);
  return mesh;
}

}  // namespace

PrimitiveMesh PrimitiveMesh::Build(PrimitiveShape shape) {
  switch (shape) {
    case PrimitiveShape::Cube: return Cube();
    case PrimitiveShape::Sphere: return Lathe(0);
    case PrimitiveShape::Capsule: return Lathe(0.5f);
    case PrimitiveShape::Plane: return Flat({5, 0, 0}, {0, 0, 5}, {0, 1, 0});
    case PrimitiveShape::Quad: return Flat({0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
    case PrimitiveShape::Cylinder: return Cylinder();
  }
  return Cube();
}

}  // namespace Waystrike::Engine
