// The single music object: duplicate removal when created, kept across loads from its start.
#include "presentation/WSKGlobalMusic.hpp"

#include "engine/scene/World.hpp"

namespace Waystrike {

using namespace Engine;

void WSKGlobalMusic::Describe(TypeBuilder<WSKGlobalMusic>& type) {
  type.WAYSTRIKE_FIELD(musicTag).WAYSTRIKE_FIELD(instanceTime);
}
WAYSTRIKE_REGISTER(WSKGlobalMusic)

void WSKGlobalMusic::OnCreated() {
  World& world = GetWorld();
  const std::vector<Object*> music = world.FindAllWithTag(musicTag);
  if (music.size() < 2) return;
  for (const Object* each : music) {
    const auto* other = each->GetComponent<WSKGlobalMusic>();
    if (other == nullptr || other->instanceTime > 0) continue;
    // Switched off first, so that the newcomer's own source never starts: the music that
    // plays on must not be joined by a restart of itself for a frame.
    GetObject().SetActive(false);
    world.Destroy(GetObject());
    return;
  }
}

void WSKGlobalMusic::Start() { GetWorld().KeepAcrossLoads(GetObject()); }

}  // namespace Waystrike
