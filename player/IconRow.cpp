/*
 * Looks up icons by grid, slot index and child name, and sets their look through the image's alpha
 * or a clip; where a lookup finds nothing, that icon is skipped.
 */
#include "player/IconRow.hpp"

#include "engine/anim/ClipPlayer.hpp"
#include "engine/scene/Object.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Image.hpp"

namespace Waystrike::IconRow {

using namespace Engine;

namespace {

void RunToEnd(ClipPlayer& clips) {
  const AnimationClip* current = clips.Current();
  if (!clips.IsPlaying() || current == nullptr) return;
  clips.SetTime(current->name, current->length);
  clips.Sample();
  clips.Stop();
}

}  // namespace

Object* Slot(const Object* grid, int k) {
  // With three children, 0 to 2 pass; -1 and 3 give null instead of indexing outside the list.
  if (grid == nullptr || k < 0 || k >= static_cast<int>(grid->Children().size())) return nullptr;
  return grid->Children()[k];
}

Object* Icon(const Object* grid, std::string_view icon, int k) {
  Object* slot = Slot(grid, k);
  return slot ? slot->FindChild(icon) : nullptr;
}

void Turn(const Object* grid, std::string_view icon, int first, int last, bool whole) {
  for (int k = first; k < last; ++k) {
    Object* iconObject = Icon(grid, icon, k);
    if (iconObject == nullptr) continue;
    // The clip is finished before the alpha is set, since sampling its end afterwards could
    // overwrite the look chosen here.
    if (auto* clips = iconObject->GetComponent<ClipPlayer>()) RunToEnd(*clips);
    if (auto* image = iconObject->GetComponent<Image>()) image->color.a = whole ? 1.0f : kSpentAlpha;
  }
}

void AddCopy(World& world, const Object& icon, Object* grid) {
  Object& copy = world.Instantiate(icon, grid);
  // Position is copied in world space but scale as a local value, so the sizes match only under
  // the same parent.
  copy.SetPosition(icon.Position());
  copy.SetLocalScale(icon.LocalScale());
}

// Call this after Turn for the same icon, because Turn stops a clip that is still playing.
void Play(const Object* grid, std::string_view icon, int k, std::string_view clip) {
  Object* iconObject = Icon(grid, icon, k);
  if (auto* clips = iconObject ? iconObject->GetComponent<ClipPlayer>() : nullptr) clips->Play(clip);
}

}  // namespace Waystrike::IconRow
