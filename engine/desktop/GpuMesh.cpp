/*
 * Copies triangles into GPU buffers once and then draws them many times over, each copy with its
 * own record. Upload measures the enclosing sphere and records the per-vertex layout in a vertex
 * array; DrawInstances adds the per-instance layout to that same array at each call, pointing into
 * a buffer the caller has filled. Both need a current GL context. The handles are plain numbers
 * with no destructor behind them, so Release must be called to free them.
 */
#include "engine/desktop/GpuMesh.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace Waystrike::Engine {
namespace {

void Attribute(GLuint index, GLint size, std::size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(ModelVertex), reinterpret_cast<const void*>(offset));
}

void InstanceAttribute(GLuint index, GLint size, std::size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), reinterpret_cast<const void*>(offset));
  // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
  glVertexAttribDivisor(index, 1);
}

/// The middle of the vertices' box and the farthest vertex from it.
void Enclose(std::span<const ModelVertex> vertices, GpuMesh& mesh) {
  if (vertices.empty()) return;
  Vector3 low = vertices.front().position, high = low;
  for (const ModelVertex& vertex : vertices) {
    low = glm::min(low, vertex.position);
    high = glm::max(high, vertex.position);
  }
  // Vertices at (0, 0, 0) and (4, 0, 0) give the centre (2, 0, 0) and the radius 2.
  mesh.centre = (low + high) * 0.5f;
  for (const ModelVertex& vertex : vertices) {
    mesh.radius = std::max(mesh.radius, glm::distance(mesh.centre, vertex.position));
  }
}

}  // namespace

MeshInstance MeshInstance::Posed(Vector3 position, Quaternion rotation, Vector3 scale) {
  MeshInstance instance;
  instance.model = glm::scale(glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation), scale);
  instance.scale = scale;
  return instance;
}

GpuMesh GpuMesh::Upload(std::span<const ModelVertex> vertices, std::span<const std::uint32_t> indices) {
  GpuMesh mesh;
  mesh.count = static_cast<std::int32_t>(indices.size());
  Enclose(vertices, mesh);
  glGenVertexArrays(1, &mesh.vertexArray);
  glBindVertexArray(mesh.vertexArray);
  glGenBuffers(1, &mesh.vertices);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &mesh.indices);
  // The vertex array remembers this binding, so DrawInstances needs no index buffer of its own.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(), GL_STATIC_DRAW);
  Attribute(0, 3, offsetof(ModelVertex, position));
  Attribute(1, 3, offsetof(ModelVertex, normal));
  Attribute(2, 2, offsetof(ModelVertex, uv));
  // Unbound so that later buffer bindings cannot change this mesh's array.
  glBindVertexArray(0);
  return mesh;
}

void GpuMesh::Release() {
  glDeleteBuffers(1, &indices);
  glDeleteBuffers(1, &vertices);
  glDeleteVertexArrays(1, &vertexArray);
  *this = {};
}

void GpuMesh::DrawInstances(std::uint32_t buffer, std::size_t first, std::int32_t instances) const {
  glBindVertexArray(vertexArray);
  // Each pointer set below captures the buffer bound now; attributes 0 to 2 keep the mesh's own.
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  // Without a base instance in GLES 3, the batch's place in the buffer is in the pointers.
  const std::size_t start = first * sizeof(MeshInstance);
  // A matrix takes four attributes, one a column: column 1 is attribute 4, 16 bytes after column
  // 0.
  for (GLuint column = 0; column < 4; ++column) {
    InstanceAttribute(3 + column, 4, start + offsetof(MeshInstance, model) + column * sizeof(glm::vec4));
  }
  InstanceAttribute(7, 4, start + offsetof(MeshInstance, color));
  // Reading four floats from scale relies on textureSize staying right behind it.
  InstanceAttribute(8, 4, start + offsetof(MeshInstance, scale));  // the texture size follows the scale
  InstanceAttribute(9, 3, start + offsetof(MeshInstance, emission));
  glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr, instances);
}

}  // namespace Waystrike::Engine
