/*
 * Gathers a frame's mesh instances into a list of batches and sends them to OpenGL in list order.
 * Clear begins the frame, Group and Append fill batches through Start, and Draw uploads and draws
 * them. InstanceCount tells how many records the buffer must have room for beyond Draw's starting
 * record.
 */
#include "engine/desktop/InstanceBatches.hpp"

#include <epoxy/gl.h>

namespace Waystrike::Engine {

void InstanceBatches::Clear() {
  for (std::size_t i = 0; i < used_; ++i) batches_[i].instances.clear();
  used_ = 0;
  lastGrouped_ = 0;
}

// The reference holds only until the next Start, which may grow the vector and move its batches.
InstanceBatches::Batch& InstanceBatches::Start(const GpuMesh& mesh, std::uint32_t texture) {
  if (used_ == batches_.size()) batches_.emplace_back();
  Batch& batch = batches_[used_++];
  batch.mesh = &mesh;
  batch.texture = texture;
  return batch;
}

void InstanceBatches::Group(const GpuMesh& mesh, std::uint32_t texture, const MeshInstance& instance) {
  if (lastGrouped_ >= used_ || !batches_[lastGrouped_].Holds(mesh, texture)) {
    lastGrouped_ = 0;
    while (lastGrouped_ < used_ && !batches_[lastGrouped_].Holds(mesh, texture)) ++lastGrouped_;
    // A failed search leaves `lastGrouped_` at `used_`, exactly the index Start fills.
    if (lastGrouped_ == used_) Start(mesh, texture);
  }
  batches_[lastGrouped_].instances.push_back(instance);
}

void InstanceBatches::Append(const GpuMesh& mesh, std::uint32_t texture, const MeshInstance& instance, bool join) {
  const bool joins = join && used_ > 0 && batches_[used_ - 1].Holds(mesh, texture);
  (joins ? batches_[used_ - 1] : Start(mesh, texture)).instances.push_back(instance);
}

std::size_t InstanceBatches::InstanceCount() const {
  std::size_t count = 0;
  for (std::size_t i = 0; i < used_; ++i) count += batches_[i].instances.size();
  return count;
}

int InstanceBatches::Draw(std::uint32_t buffer, std::size_t& first) const {
  for (std::size_t i = 0; i < used_; ++i) {
    const Batch& batch = batches_[i];
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // `first` counts records, not bytes: batches of 3 and 5 starting at 0 write at records 0 and
    // 3, and leave it at 8.
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first * sizeof(MeshInstance)),
                    static_cast<GLsizeiptr>(batch.instances.size() * sizeof(MeshInstance)), batch.instances.data());
    glBindTexture(GL_TEXTURE_2D, batch.texture);
    batch.mesh->DrawInstances(buffer, first, static_cast<std::int32_t>(batch.instances.size()));
    first += batch.instances.size();
  }
  return static_cast<int>(used_);
}

}  // namespace Waystrike::Engine
