/*
 * Copies vertices and indices into GL buffers held by one vertex array, so a draw needs only that
 * array and the index count. A GL context must be current from upload to release.
 */
#include "engine/desktop/GpuMesh.hpp"

#include <epoxy/gl.h>

namespace Waystrike::Engine {
namespace {

void Attribute(GLuint index, GLint size, std::size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(ModelVertex), reinterpret_cast<const void*>(offset));
}

}  // namespace

GpuMesh GpuMesh::Upload(std::span<const ModelVertex> vertices, std::span<const std::uint32_t> indices) {
  GpuMesh mesh;
  mesh.count = static_cast<std::int32_t>(indices.size());
  glGenVertexArrays(1, &mesh.vertexArray);
  glBindVertexArray(mesh.vertexArray);
  glGenBuffers(1, &mesh.vertices);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &mesh.indices);
  // The vertex array records this binding, so it has to be bound already; drawing then finds the
  // indices by itself.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(), GL_STATIC_DRAW);
  Attribute(0, 3, offsetof(ModelVertex, position));
  Attribute(1, 3, offsetof(ModelVertex, normal));
  Attribute(2, 2, offsetof(ModelVertex, uv));
  glBindVertexArray(0);
  return mesh;
}

// Copies of the struct share the same GL names, so releasing one ends them all. The reset to zeros
// makes a second call harmless, since GL ignores the name 0.
void GpuMesh::Release() {
  glDeleteBuffers(1, &indices);
  glDeleteBuffers(1, &vertices);
  glDeleteVertexArrays(1, &vertexArray);
  *this = {};
}

void GpuMesh::Draw() const {
  glBindVertexArray(vertexArray);
  glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
}

}  // namespace Waystrike::Engine
