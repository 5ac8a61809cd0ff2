// Sound on a device: without one the world keeps recording what plays; with one voices start,
// follow and end (on OpenAL's silent "null" driver, which every machine has).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/Audio.hpp"
#include "engine/audio/RecordingAudioBackend.hpp"
#include "engine/base/Log.hpp"
#include "engine/desktop/OpenAlAudioBackend.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike::Engine {
namespace {

// OpenAL reads its drivers once, when it first starts in the process; the tests never sound.
const bool kDriversChosen = setenv("ALSOFT_DRIVERS", "null", 1) == 0;

TEST(OpenAlAudioBackend, WithoutADeviceTheWorldKeepsRecordingAndSaysSo) {
  World world;
  Log::SetStandardErrorEnabled(false);
  LogCapture log;
  EXPECT_FALSE(OpenAlAudioBackend::Install(world, "no such sound device"));
  Log::SetStandardErrorEnabled(true);
  EXPECT_NE(world.Extension<Audio>().Recording(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no sound device \"no such sound device\"; sounds are recorded"));
}

class OpenAlVoices : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kDriversChosen);
    std::string error;
    backend = OpenAlAudioBackend::Open("", error);
    if (backend == nullptr) GTEST_SKIP() << "no OpenAL device: " << error;
  }
  static VoiceStart Voice(const AssetRef<AudioClip>& clip, bool loop = false) {
    return {clip, "Speaker", 0.01f, 1, loop};  // quiet where a real device plays it
  }
  std::unique_ptr<OpenAlAudioBackend> backend;
};

TEST_F(OpenAlVoices, AShortSoundPlaysAndEnds) {
  const AudioBackend::VoiceId voice = backend->Start(Voice(AudioClip::Tone("beep", 440, 0.05f)));
  EXPECT_TRUE(backend->IsPlaying(voice));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (backend->IsPlaying(voice) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    backend->Advance(0.01f);
  }
  EXPECT_FALSE(backend->IsPlaying(voice));
}

TEST_F(OpenAlVoices, StoppedAndPitchHeldVoices) {
  const AssetRef<AudioClip> tone = AudioClip::Tone("hum", 220, 0.2f);
  const AudioBackend::VoiceId looped = backend->Start(Voice(tone, true));
  const AudioBackend::VoiceId held = backend->Start(Voice(tone));
  backend->Update(held, 0.01f, 0);  // a pitch of 0 holds the sound, it does not end it
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  backend->Advance(0.4f);
  EXPECT_TRUE(backend->IsPlaying(looped));
  EXPECT_TRUE(backend->IsPlaying(held));
  backend->Stop(looped);
  EXPECT_FALSE(backend->IsPlaying(looped));
  EXPECT_FALSE(backend->IsPlaying(12345));
}

TEST_F(OpenAlVoices, ASoundWithoutSamplesNeverPlays) {
  Log::SetStandardErrorEnabled(false);
  LogCapture log;
  const auto empty = std::make_shared<AudioClip>();
  empty->name = "silence";
  EXPECT_FALSE(backend->IsPlaying(backend->Start(Voice(empty))));
  Log::SetStandardErrorEnabled(true);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "sound \"silence\""));
}

}  // namespace
}  // namespace Waystrike::Engine
