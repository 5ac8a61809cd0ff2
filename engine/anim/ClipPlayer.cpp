/*
 * Plays animation clips on an object and the objects below it. Play finds a clip, and Begin has
 * Select check it and look up one target for each track, then shows the first pose. From the next
 * frame OnFrame advances time_ and calls Sample, which wraps the time and applies each track to
 * its target. SetTime moves the clock without posing anything, so a caller that wants the pose at
 * once calls Sample afterwards. The current clip and its time outlast Stop and the end of a clip.
 */
#include "engine/anim/ClipPlayer.hpp"

#include <cmath>
#include <fmt/format.h>

#include "engine/base/Log.hpp"
#include "engine/scene/NameKeys.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace Waystrike::Engine {
namespace {

bool CanBeTinted(const Object& target) {
  return target.GetComponent<Image>() != nullptr || target.GetComponent<Text>() != nullptr;
}

// An object holding both an Image and a Text has both changed.
template <class F>
void Tint(Object& target, F change) {
  if (auto* image = target.GetComponent<Image>()) change(image->color);
  if (auto* text = target.GetComponent<Text>()) change(text->color);
}

// Takes from the four-component value only what the property uses: the first three for position,
// rotation and scale, all four for colour, and x alone for alpha, which leaves red, green and blue
// as they are.
void Apply(const ClipTrack& track, Object& target, Vector4 value) {
  switch (track.property) {
    case TrackProperty::LocalPosition: target.SetLocalPosition(Vector3(value)); break;
    case TrackProperty::LocalRotation: target.SetLocalEulerAngles(Vector3(value)); break;
    case TrackProperty::LocalScale: target.SetLocalScale(Vector3(value)); break;
    case TrackProperty::Color:
      Tint(target, [value](Color& color) { color = {value.x, value.y, value.z, value.w}; });
      break;
    case TrackProperty::Alpha: Tint(target, [value](Color& color) { color.a = value.x; }); break;
  }
}

}  // namespace

void ClipPlayer::Describe(TypeBuilder<ClipPlayer>& type) {
  type.WAYSTRIKE_FIELD(clips)
      .WAYSTRIKE_FIELD(clip)
      .WAYSTRIKE_FIELD(playAutomatically)
      .WAYSTRIKE_FIELD(useRealTime);
}

// Restarts the clip from 0 even if it is already playing. An unknown name is logged and leaves the
// current clip running.
bool ClipPlayer::Play(std::string_view name) {
  const AssetRef<AnimationClip>* found = FindOrReport(name);
  return found != nullptr && Begin(*found);
}

bool ClipPlayer::Play() {
  if (!clip) {
    Log::Error("ClipPlayer on \"{}\": no default clip to play", GetObject().Path());
    return false;
  }
  return Begin(clip);
}

// Asking about a name the player does not hold logs an error as well as returning false. A
// clampForever clip keeps answering true after its end, since OnFrame stops only Once clips.
bool ClipPlayer::IsPlaying(std::string_view name) const {
  const AssetRef<AnimationClip>* found = FindOrReport(name);
  return found != nullptr && playing_ && current_ == *found;
}

bool ClipPlayer::SetTime(std::string_view name, float seconds) {
  if (!std::isfinite(seconds)) {
    Log::Error("ClipPlayer on \"{}\": time {} for clip \"{}\" refused, it must be finite", GetObject().Path(),
               seconds, name);
    return false;
  }
  const AssetRef<AnimationClip>* found = FindOrReport(name);
  if (found == nullptr) return false;
  // Naming another clip makes it current but paused, replacing whatever was playing. For the clip
  // already current the playing state is kept, so a running clip goes on from the new time.
  if (current_ != *found) {
    if (!Select(*found)) return false;
    playing_ = false;
  }
  // Stored unwrapped; WrapTime brings it into the clip when Sample runs, so a negative time shows
  // the start.
  time_ = seconds;
  return true;
}

// Gives the running time, not the place within the clip: a looping clip of 2 s may answer 5. A
// clip that is not current answers 0.
float ClipPlayer::Time(std::string_view name) const {
  const AssetRef<AnimationClip>* found = FindOrReport(name);
  return found != nullptr && current_ == *found ? static_cast<float>(time_) : 0.0f;
}

void ClipPlayer::Sample() {
  if (!current_) return;
  const float at = current_->WrapTime(time_);
  // targets_ and tracks are matched by index, and both sizes are tested in case the clip's track
  // list has changed since Select. Tracks whose target is missing or gone are skipped while the
  // others still move.
  for (std::size_t i = 0; i < targets_.size() && i < current_->tracks.size(); ++i) {
    if (Object* target = targets_[i].Get()) Apply(current_->tracks[i], *target, current_->tracks[i].Sample(at));
  }
}

// The list is searched before the default clip, so a listed clip wins when both have the same
// name. The result points into this player's own fields and must not be kept across changes to
// them.
const AssetRef<AnimationClip>* ClipPlayer::Find(std::string_view name) const {
  for (const AssetRef<AnimationClip>& held : clips) {
    if (held && held->name == name) return &held;
  }
  return clip && clip->name == name ? &clip : nullptr;
}

void ClipPlayer::OnSwitchedOn() {
  if (playAutomatically && clip) Play();
}

void ClipPlayer::OnFrame() {
  const auto& time = GetWorld().GetTime();
  // A clip played during this frame shows its first pose now and moves from the next frame.
  if (!playing_ || !current_ || playFrame_ == time.FrameCount()) return;
  time_ += useRealTime ? time.UnscaledDeltaTime() : time.DeltaTime();
  // Stops at exactly the length, so 1.99 s plus a 0.02 s frame in a 2 s clip ends at 2. Sample
  // still runs below, which leaves the object in its final pose.
  if (current_->wrapMode == WrapMode::Once && time_ >= current_->length) {
    time_ = current_->length;
    playing_ = false;
  }
  Sample();
}

const AssetRef<AnimationClip>* ClipPlayer::FindOrReport(std::string_view name) const {
  const AssetRef<AnimationClip>* found = Find(name);
  if (found == nullptr) {
    std::vector<std::string_view> held;
    for (const AssetRef<AnimationClip>& each : clips) {
      if (each) held.push_back(each->name);
    }
    // The default is added to the message only when Find reaches it, that is when no listed clip
    // has its name, so no name is repeated on its account.
    if (clip && Find(clip->name) == &clip) held.push_back(clip->name);
    Log::Error("ClipPlayer on \"{}\": no clip named \"{}\" (it holds: {})", GetObject().Path(), name,
               held.empty() ? "none" : fmt::format("\"{}\"", fmt::join(held, "\", \"")));
  }
  return found;
}

// Makes a clip current without touching time_ or playing_, which the callers set. The clip is
// checked first, so a refused one leaves the current clip and its targets in place.
bool ClipPlayer::Select(const AssetRef<AnimationClip>& selected) {
  const Object& self = GetObject();
  if (std::string problem = selected->Problem(); !problem.empty()) {
    Log::Error("ClipPlayer on \"{}\": clip \"{}\" cannot be played: {}", self.Path(), selected->name, problem);
    return false;
  }
  current_ = selected;
  targets_.clear();
  for (std::size_t i = 0; i < selected->tracks.size(); ++i) {
    const ClipTrack& track = selected->tracks[i];
    Object* target = track.path.empty() ? &GetObject() : self.FindChild(track.path);
    // A track that cannot be applied is logged but does not refuse the clip; the remaining tracks
    // still play.
    if (target == nullptr) {
      Log::Error("ClipPlayer on \"{}\": clip \"{}\" track {} animates \"{}\", which is not below the object",
                 self.Path(), selected->name, i, track.path);
    } else if ((track.property == TrackProperty::Color || track.property == TrackProperty::Alpha) &&
               !CanBeTinted(*target)) {
      Log::Error("ClipPlayer on \"{}\": clip \"{}\" track {} tints \"{}\", which has no Image or Text",
                 self.Path(), selected->name, i, track.path);
      target = nullptr;
    }
    // A null target is stored too. Leaving it out would shift the later targets onto the wrong
    // tracks.
    targets_.emplace_back(target);
  }
  return true;
}

bool ClipPlayer::Begin(const AssetRef<AnimationClip>& selected) {
  if (!Select(selected)) return false;
  World& world = GetWorld();
  time_ = 0;
  playing_ = true;
  playFrame_ = world.GetTime().FrameCount();
  // Shows the pose at time 0 right away, since OnFrame skips the frame in which the clip was
  // begun.
  Sample();
  if (world.Tracing()) world.Trace("clip played", {{"object", KeyedPath(GetObject())}, {"clip", selected->name}});
  return true;
}

// Leaves the objects in the pose they had and keeps the clip and its time, so Time still answers.
// Stopping twice writes only one trace entry.
void ClipPlayer::Stop() {
  if (!playing_) return;
  playing_ = false;
  World& world = GetWorld();
  if (!world.Tracing()) return;
  world.Trace("clip stopped", {{"object", KeyedPath(GetObject())}, {"clip", current_ ? current_->name : ""}});
}

WAYSTRIKE_REGISTER(ClipPlayer)

}  // namespace Waystrike::Engine
