// A read-only view of a world's list whose removed entries stay as holes (null) until the world
// compacts it at the end of a frame, so that a removal costs the same however long the list:
// the view walks, counts and indexes the entries that are there, and never changes the list.
#pragma once

#include <cstddef>
#include <iterator>
#include <vector>

namespace Waystrike::Engine {

template <class T>
class LiveList {
 public:
  LiveList(const std::vector<T*>& list, std::size_t holes) : list_(&list), holes_(holes) {}

  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T*;
    using difference_type = std::ptrdiff_t;
    using pointer = T* const*;
    using reference = T* const&;
    using Raw = typename std::vector<T*>::const_iterator;

    Iterator() = default;
    Iterator(Raw at, Raw end) : at_(at), end_(end) { Skip(); }
    reference operator*() const { return *at_; }
    Iterator& operator++() {
      ++at_;
      Skip();
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Iterator& other) const { return at_ == other.at_; }

   private:
    void Skip() {
      while (at_ != end_ && *at_ == nullptr) ++at_;
    }
    Raw at_{};
    Raw end_{};
  };

  Iterator begin() const { return {list_->begin(), list_->end()}; }
  Iterator end() const { return {list_->end(), list_->end()}; }
  std::size_t size() const { return list_->size() - holes_; }
  bool empty() const { return size() == 0; }
  /// The entry at `index` among those that are there: direct without holes, else a walk.
  T* operator[](std::size_t index) const {
    if (holes_ == 0) return (*list_)[index];
    return *std::next(begin(), static_cast<std::ptrdiff_t>(index));
  }
  T* back() const { return (*this)[size() - 1]; }
  /// The list itself, holes and all, for a reader that keeps its place in it between looks;
  /// the places hold while `World::HierarchyEpoch` stays the same.
  const std::vector<T*>& WithHoles() const { return *list_; }

 private:
  const std::vector<T*>* list_;
  std::size_t holes_;
};

}  // namespace Waystrike::Engine
