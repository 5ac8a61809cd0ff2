// The name and address checks: content paths, scene names, web addresses, screen sizes,
// "TYPE[n]" component names and "did you mean" hints. The first line is the name, the others
// are candidates for the hint.
#include <vector>

#include "app/CommandOptions.hpp"
#include "engine/files/ContentFolder.hpp"
#include "engine/io/NameMatch.hpp"
#include "engine/io/ValueReader.hpp"
#include "engine/services/Platform.hpp"
#include "fuzz/FuzzFiles.hpp"

using namespace Waystrike;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text = Fuzz::AsText(data, size);
  const std::string_view name = text.substr(0, text.find('\n'));
  Engine::ContentFolder::IsSafeRelativePath(name);
  Engine::World::IsValidSceneName(name);
  Engine::Platform::IsOpenableUrl(name);
  App::ParseScreenSize(name);
  std::string_view type;
  int index = 0;
  Engine::LevelLoad::ParseTypeIndex(name, type, index);
  std::vector<std::string_view> candidates;
  for (std::size_t start = name.size() + 1; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    candidates.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  Engine::DidYouMean(name, candidates);
  return 0;
}
