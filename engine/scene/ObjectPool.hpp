// The storage of a world's objects: a destroyed object is kept with its strings' and lists'
// storage and handed out again, first in first out, so that a steady stream of copies and
// destroys (projectiles) allocates nothing and walks memory in the order it came.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Waystrike::Engine {

class Object;
class World;

class ObjectPool {
 public:
  explicit ObjectPool(World& world) : world_(world) {}
  ~ObjectPool();
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  /// A fresh object of `name`, not yet in any list: the spare kept longest, the pool growing
  /// when none is left (sanitizer builds make a new one, see Pools.hpp).
  Object& Take(std::string_view name);
  /// A template's object: never a spare, since templates live as long as the world.
  Object& TakeForTemplate(std::string name);
  /// Back into the pool with its handle released (deleted at once in sanitizer builds).
  void Recycle(Object& object);
  /// Room for `count` more objects without growing again (none in sanitizer builds).
  void Reserve(std::size_t count);

 private:
  Object& TakeSpare();
  /// Adds `count` spares, each with room for a few components.
  void Grow(std::size_t count);

  World& world_;
  // Those before `taken_` are already handed out.
  std::vector<Object*> spares_;
  std::size_t taken_ = 0;
  std::size_t inUse_ = 0;  // taken and not yet recycled
};

}  // namespace Waystrike::Engine
