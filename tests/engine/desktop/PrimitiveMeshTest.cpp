// The primitive shapes have the documented sizes, whole triangles and outward unit normals.
#include <gtest/gtest.h>

#include "engine/desktop/PrimitiveMesh.hpp"
#include "tests/support/CaseName.hpp"

namespace Waystrike::Engine {
namespace {

// Builds each primitive shape from a table row and gathers the bounding box of its vertices while
// checking their normals in the same loop. Rows marked closed also have every normal tested
// against the middle of the body. The plane and quad have no inside to point away from, so a
// separate test pins the direction of their first normal.
struct ShapeCase {
  const char* name;
  PrimitiveShape shape;
  Vector3 min, max;
  bool closed;  // normals point away from the centre
};

class PrimitiveMeshShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveMeshShapes, SpanTheirSizeWithOutwardNormals) {
  const ShapeCase& expected = GetParam();
  const PrimitiveMesh mesh = PrimitiveMesh::Build(expected.shape);
  // Checked first because zero indices would also pass the divisible-by-three test.
  ASSERT_FALSE(mesh.indices.empty());
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  // The box starts inside out, so the first vertex sets both corners.
  Vector3 min(1e9f), max(-1e9f);
  for (const MeshVertex& vertex : mesh.vertices) {
    min = glm::min(min, vertex.position);
    max = glm::max(max, vertex.position);
    EXPECT_NEAR(glm::length(vertex.normal), 1, 1e-4f);
    if (expected.closed) {
      // The centre of the nearest cap or of the body lies behind every face.
      const bool capsule = expected.shape == PrimitiveShape::Capsule;
      // A capsule vertex at y 0.9 is measured from (0, 0.5, 0), while one at y 0.2 is measured
      // from its own height on the axis. The other shapes use the origin.
      const Vector3 axis(0, capsule ? glm::clamp(vertex.position.y, -0.5f, 0.5f) : 0.0f, 0);
      EXPECT_GT(glm::dot(vertex.normal, vertex.position - axis), 0)
          << "at " << vertex.position.x << "," << vertex.position.y << "," << vertex.position.z;
    }
  }
  // An index equal to the vertex count is already past the end, hence strictly less.
  for (std::uint16_t index : mesh.indices) ASSERT_LT(index, mesh.vertices.size());
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(min[axis], expected.min[axis], 1e-3f) << "axis " << axis;
    EXPECT_NEAR(max[axis], expected.max[axis], 1e-3f) << "axis " << axis;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveMeshShapes,
                         ::testing::Values(
                             ShapeCase{"cube", PrimitiveShape::Cube, Vector3(-0.5f), Vector3(0.5f), true},
                             ShapeCase{"sphere", PrimitiveShape::Sphere, Vector3(-0.5f), Vector3(0.5f), true},
                             ShapeCase{"capsule", PrimitiveShape::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
                             ShapeCase{"cylinder", PrimitiveShape::Cylinder, Vector3(-0.5f), Vector3(0.5f), true},
                             ShapeCase{"plane", PrimitiveShape::Plane, {-5, 0, -5}, {5, 0, 5}, false},
                             ShapeCase{"quad", PrimitiveShape::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, false}),
                         Testing::CaseName());

TEST(PrimitiveMesh, FlatShapesFaceWhereTheySay) {
  EXPECT_EQ(PrimitiveMesh::Build(PrimitiveShape::Plane).vertices.front().normal, Vector3(0, 1, 0));
  EXPECT_EQ(PrimitiveMesh::Build(PrimitiveShape::Quad).vertices.front().normal, Vector3(0, 0, -1));
}

}  // namespace
}  // namespace Waystrike::Engine
