// Services that hang off the world (physics, audio, caches) and join the frame at fixed points;
// the world makes each on first use and finds it by a number per type.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace Waystrike::Engine {

class World;

/// A service that hangs off the world and joins the frame at fixed points.
class WorldExtension {
 public:
  virtual ~WorldExtension() = default;
  /// One fixed physics step of `step` scaled seconds.
  virtual void FixedStep(float step) { (void)step; }
  /// End of frame, after destroyed objects are gone and before a scene load.
  virtual void EndFrame() {}
};

namespace Detail {
/// A process-wide number for each extension type, so that finding one is an index, not a hash.
std::size_t NextExtensionSlot();
template <class T>
std::size_t ExtensionSlot() {
  static const std::size_t slot = NextExtensionSlot();
  return slot;
}
}  // namespace Detail

/// The extensions of one world, in the order they were made.
class Extensions {
 public:
  template <class T>
  T* Find() const {
    const std::size_t slot = Detail::ExtensionSlot<T>();
    return slot < bySlot_.size() ? static_cast<T*>(bySlot_[slot]) : nullptr;
  }
  template <class T>
  T& Add(World& world);
  // Walked by index: an extension made during the walk joins it.
  void FixedStep(float step) {
    for (std::size_t i = 0; i < owned_.size(); ++i) owned_[i]->FixedStep(step);
  }
  void EndFrame() {
    for (std::size_t i = 0; i < owned_.size(); ++i) owned_[i]->EndFrame();
  }
  void Clear() {
    bySlot_.clear();
    owned_.clear();
  }

 private:
  std::vector<std::unique_ptr<WorldExtension>> owned_;
  std::vector<WorldExtension*> bySlot_;
};

template <class T>
T& Extensions::Add(World& world) {
  auto made = std::make_unique<T>(world);
  T& extension = *made;
  const std::size_t slot = Detail::ExtensionSlot<T>();
  if (slot >= bySlot_.size()) bySlot_.resize(slot + 1, nullptr);
  bySlot_[slot] = made.get();
  owned_.push_back(std::move(made));
  return extension;
}

}  // namespace Waystrike::Engine
