// Small queries on checked level declarations shared by the check and build phases.
#include "engine/io/LevelModel.hpp"

#include <atomic>

namespace Waystrike::Engine::LevelLoad {

// Answers lookups that the check and build phases share, so that both resolve a name alike. The
// atomic counter starts loads at 1 and gives concurrent loads different numbers.
std::uint64_t NextLoadNumber() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

const ObjectDecl& ObjectDecl::Body() const { return placed ? placed->root : *this; }

bool UsesComponentSwitch(const TypeInfo& type) { return type.FindField("enabled") == nullptr; }

const std::shared_ptr<Asset>* LookUpAsset(const LoadedLevel& level, const FileScope& scope, std::string_view kind,
                                          std::string_view name) {
  // Searched in this order, so a file's own asset hides one of the same name in the main file or
  // the folder. A slot holding null also ends the search.
  const std::map<std::string, AssetTable, std::less<>>* tables[] = {&scope.assets, &level.scope.assets,
                                                                    &level.folderAssets};
  for (const auto* byKind : tables) {
    auto table = byKind->find(kind);
    if (table == byKind->end()) continue;
    auto found = table->second.find(name);
    if (found != table->second.end()) return &found->second;
  }
  return nullptr;
}

}  // namespace Waystrike::Engine::LevelLoad
