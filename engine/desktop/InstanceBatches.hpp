// One frame's instances, in batches of one mesh and texture, each drawn by one instanced call.
// Batches keep their storage between frames, so that a steady scene allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/desktop/GpuMesh.hpp"

namespace Waystrike::Engine {

class InstanceBatches {
 public:
  /// Starts a frame: no batches.
  void Clear();
  /// Into the batch of this mesh and texture, made at the end when there is none yet.
  void Group(const GpuMesh& mesh, std::uint32_t texture, const MeshInstance& instance);
  /// In drawing order: into the last batch when `join` and it is of this mesh and texture,
  /// else into a new batch at the end.
  void Append(const GpuMesh& mesh, std::uint32_t texture, const MeshInstance& instance, bool join);
  std::size_t InstanceCount() const;
  /// Writes each batch's instances into `buffer` (an array buffer big enough), from record
  /// `first` on, and draws them; `first` ends past the last record. Returns the draws made.
  int Draw(std::uint32_t buffer, std::size_t& first) const;

 private:
  struct Batch {
    const GpuMesh* mesh = nullptr;
    std::uint32_t texture = 0;
    std::vector<MeshInstance> instances;
    bool Holds(const GpuMesh& other, std::uint32_t otherTexture) const {
      return mesh == &other && texture == otherTexture;
    }
  };
  Batch& Start(const GpuMesh& mesh, std::uint32_t texture);

  std::vector<Batch> batches_;  // the first `used_` are this frame's
  std::size_t used_ = 0;
  std::size_t lastGrouped_ = 0;  // neighbours in the list mostly share a batch
};

}  // namespace Waystrike::Engine
