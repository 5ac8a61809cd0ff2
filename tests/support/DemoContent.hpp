// The demo's content as the kit's command reads it from a build: content/, then the build's
// folder of generated sprites, textures and sounds (tools/assets).
#pragma once

#include <string>

#include "engine/files/ContentFolder.hpp"

namespace Waystrike::Testing {

inline Engine::ContentFolderList DemoContent() { return {WAYSTRIKE_CONTENT, WAYSTRIKE_GENERATED_CONTENT}; }

inline Engine::ContentFolder DemoContentFolder() { return Engine::ContentFolder::Of(DemoContent()); }

/// The same folders as options of a command run from the source folder.
inline const std::string kDemoContentOptions = "--content content --content " WAYSTRIKE_GENERATED_CONTENT;

}  // namespace Waystrike::Testing
