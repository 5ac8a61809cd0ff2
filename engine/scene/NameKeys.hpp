// The keys that tell objects (or components) of one name apart, the same in dumps and in the
// trace: "Name" for the first, then "Name[1]", "Name[2]" for later ones among the same siblings.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

namespace Waystrike::Engine {

class Object;

class NameKeys {
 public:
  /// `name`, or "name[n]" for the n-th repeat; a key that an earlier sibling's own name already
  /// takes ("X[1]") is skipped, so that no two siblings share a key.
  std::string Next(const std::string& name);

 private:
  std::map<std::string, int, std::less<>> counts_;
  std::set<std::string, std::less<>> used_;
};

/// The object's path by keys from its root down ("Route/wp0[1]"), as dumps write it for the
/// scene's objects; objects inside a template are keyed within the template.
std::string KeyedPath(const Object& object);

}  // namespace Waystrike::Engine
