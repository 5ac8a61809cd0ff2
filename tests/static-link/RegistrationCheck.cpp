// Linked as a game links the kit (Waystrike::command, static archives), this program finds
// every component type that the kit's sources register: a type dropped by the link (an archive
// not linked whole) is named and fails the check. The expected names come from the build,
// which reads them from the libraries' sources (tests/CMakeLists.txt).
#include <cstdio>
#include <string_view>

#include "engine/registry/Registry.hpp"

namespace {

constexpr std::string_view kRegistered[] = {WAYSTRIKE_REGISTERED_TYPES};

}  // namespace

int main() {
  int missing = 0;
  for (std::string_view name : kRegistered) {
    if (Waystrike::Engine::Registry::Find(name) != nullptr) continue;
    std::printf("component type \"%.*s\" is registered in the sources but missing after the static link\n",
                static_cast<int>(name.size()), name.data());
    ++missing;
  }
  std::printf("%zu component types expected, %d missing\n", std::size(kRegistered), missing);
  return missing == 0 ? 0 : 1;
}
