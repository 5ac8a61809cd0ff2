// The shooting scenarios' level.
#include "tests/core/ShotScene.hpp"

#include <algorithm>

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/physics/Camera.hpp"

namespace Waystrike::Testing {

using namespace Engine;

// Builds the level the shooting tests run in and keeps the evidence they check: MessageLog turns
// the messages its object receives into text lines, and the audio recorder gives back the sounds
// played. A test places targets with AddBox, starts the level, points player 1 with AimAt and then
// reads both records.
void MessageLog::Describe(TypeBuilder<MessageLog>& type) {
  type.WAYSTRIKE_OPERATION(HitObject)
      .WAYSTRIKE_OPERATION(SetHitter)
      .WAYSTRIKE_OPERATION(SetBonusMultiplier)
      .WAYSTRIKE_OPERATION(ChangeHealth);
}
WAYSTRIKE_REGISTER(MessageLog)

void MessageLog::HitObject(const RayHit& hit) {
  received.push_back("HitObject");
  hits.push_back(hit);
}

void MessageLog::SetHitter(WSKPlayer* player) {
  received.push_back("SetHitter " + (player ? player->GetObject().Name() : std::string("none")));
}

void MessageLog::SetBonusMultiplier(int value) { received.push_back("SetBonusMultiplier " + std::to_string(value)); }

void MessageLog::ChangeHealth(int value) { received.push_back("ChangeHealth " + std::to_string(value)); }

int MessageLog::Count(std::string_view message) const {
  return static_cast<int>(std::count_if(received.begin(), received.end(), [message](const std::string& line) {
    // Matches by prefix, so "SetHitter" counts a line such as "SetHitter Player" whatever the name
    // is. A message with a number matches longer numbers too: "ChangeHealth -3" also counts
    // "ChangeHealth -30".
    return line.compare(0, message.size(), message) == 0;
  }));
}

ShotScene::ShotScene() : head(Stage("Head", &player.GetObject())), sound(Stage("Sound")) {
  head.SetTag("MainCamera");
  head.AddComponent<Camera>();
  sound.SetTag("Sound");
  sound.AddComponent<AudioSource>();
  AddWaypoint("wp0", {0, 0, 0});
  AddInterface();
}

Collider& ShotScene::AddBox(const std::string& name, Vector3 position, Vector3 size, Object* parent) {
  Object& object = Stage(name, parent);
  object.SetPosition(position);
  auto& box = object.AddComponent<Collider>();
  box.size = size;
  return box;
}

void ShotScene::AimAt(Vector3 point) {
  // Needs the camera the constructor puts on the head. The projected depth is dropped, as the aim
  // point holds only screen x and y.
  const Vector3 pixel = Camera::Main(world)->WorldToScreenPoint(point);
  player.aimPosition = {pixel.x, pixel.y, 0};
}

void ShotScene::Start() { Frames(1); }

void ShotScene::ClearPlays() { world.Extension<Audio>().Recording()->ClearPlays(); }

std::vector<std::pair<std::string, float>> ShotScene::Played() {
  std::vector<std::pair<std::string, float>> played;
  for (const PlayRecord& play : world.Extension<Audio>().Recording()->Plays()) played.emplace_back(play.clip, play.pitch);
  return played;
}

}  // namespace Waystrike::Testing
