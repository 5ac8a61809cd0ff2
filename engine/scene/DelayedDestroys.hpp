// Destroys asked for after a delay. They wait in a heap, soonest first, so that a frame looks
// only at those due; those due together go in the order they were asked for.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Handle.hpp"

namespace Waystrike::Engine {

class DelayedDestroys {
 public:
  /// `object` is to be destroyed once the scaled time since start reaches `due`.
  void Add(double due, Handle object);
  /// Appends to `due` the objects due at `now` (a microsecond early counts), in the order they
  /// were asked for, and forgets them.
  void TakeDue(double now, std::vector<Handle>& due);

 private:
  struct Entry {
    double due;
    std::uint64_t order;
    Handle object;
    bool operator>(const Entry& other) const {
      return due != other.due ? due > other.due : order > other.order;
    }
  };
  std::vector<Entry> heap_;
  std::vector<Entry> dueNow_;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace Waystrike::Engine
