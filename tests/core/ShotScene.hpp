// A level for the shooting and hurt-feedback scenarios: the game scene with player 1's camera
// looking along +Z from the origin, the interface, the tagged sound source, and targets that
// write down every message a shot sends them.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/RecordingAudioBackend.hpp"
#include "engine/physics/Collider.hpp"
#include "tests/core/GameScene.hpp"

namespace Waystrike::Testing {

/// Writes down the shot messages that reach its object, in order: "HitObject", "SetHitter
/// Player", "SetBonusMultiplier 2", "ChangeHealth -3".
class MessageLog : public Engine::Component {
  WAYSTRIKE_COMPONENT(MessageLog, Engine::Component);

 public:
  std::vector<std::string> received;
  std::vector<Engine::RayHit> hits;

  void HitObject(const Engine::RayHit& hit);
  void SetHitter(WSKPlayer* player);
  void SetBonusMultiplier(int value);
  void ChangeHealth(int value);
  int Count(std::string_view message) const;
};

class ShotScene : public GameScene {
 public:
  ShotScene();

  /// A box collider `size` big at `position`, on a new root object or under `parent`.
  Engine::Collider& AddBox(const std::string& name, Engine::Vector3 position, Engine::Vector3 size = {2, 2, 1},
                           Engine::Object* parent = nullptr);
  /// Puts player 1's aim point where the camera sees `point`.
  void AimAt(Engine::Vector3 point);
  /// Begins the level and steps one frame, so that its start hooks have run.
  void Start();
  /// Clears the sounds played so far.
  void ClearPlays();
  /// The names of the sounds played since the last clear, with the pitch each played at.
  std::vector<std::pair<std::string, float>> Played();

  Engine::Object& head;
  Engine::Object& sound;
  Engine::AssetRef<Engine::AudioClip> shootSound = Engine::AudioClip::Tone("shoot", 440, 0.05f);
  Engine::AssetRef<Engine::AudioClip> emptySound = Engine::AudioClip::Tone("empty", 220, 0.05f);
};

}  // namespace Waystrike::Testing
