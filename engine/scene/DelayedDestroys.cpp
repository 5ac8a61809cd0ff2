/*
 * Keeps pending destroys in a min-heap by due time and hands over those a frame has reached, back
 * in request order.
 */
#include "engine/scene/DelayedDestroys.hpp"

#include <algorithm>
#include <functional>

namespace Waystrike::Engine {

void DelayedDestroys::Add(double due, Handle object) {
  heap_.push_back({due, nextOrder_++, object});
  std::push_heap(heap_.begin(), heap_.end(), std::greater<>());
}

void DelayedDestroys::TakeDue(double now, std::vector<Handle>& due) {
  while (!heap_.empty() && now >= heap_.front().due - 1e-6) {
    std::pop_heap(heap_.begin(), heap_.end(), std::greater<>());
    dueNow_.push_back(heap_.back());
    heap_.pop_back();
  }
  if (dueNow_.empty()) return;
  // Needed because the heap yields by due time: request 0 due at 2.0 and request 1 due at 1.9 pop
  // as 1, 0.
  std::sort(dueNow_.begin(), dueNow_.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
  for (const Entry& entry : dueNow_) due.push_back(entry.object);
  dueNow_.clear();
}

}  // namespace Waystrike::Engine
