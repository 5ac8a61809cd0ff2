// Scene loading buttons. The delay counts scaled time, which each action has just set back to
// normal speed, so a press while paused still loads after `loadDelay`.
#include "presentation/WSKLoadLevel.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/scene/World.hpp"
#include "engine/services/Platform.hpp"
#include "services/GoogleAllAds.hpp"

namespace Waystrike {

using namespace Engine;

// Each load or address button works in two halves: the public operation resets the time scale,
// plays the sound and schedules a step by name, and that step does the work once the delay has
// passed. Quit has no second half and acts at once. The delayed steps are registered here beside
// the button operations so that Invoke can reach them by name. The rule reports a malformed scene
// name or address but accepts an empty one, since a loader needs only the value its button uses.
void WSKLoadLevel::Describe(TypeBuilder<WSKLoadLevel>& type) {
  type.WAYSTRIKE_FIELD(loadDelay)
      .WAYSTRIKE_FIELD(urlName)
      .WAYSTRIKE_FIELD(levelName)
      .WAYSTRIKE_FIELD(transition)
      .WAYSTRIKE_FIELD(soundLoad)
      .WAYSTRIKE_FIELD(soundSourceTag)
      .WAYSTRIKE_FIELD(soundSource)
      .WAYSTRIKE_OPERATION(LoadURL)
      .WAYSTRIKE_OPERATION(LoadLevel)
      .WAYSTRIKE_OPERATION(RestartLevel)
      .WAYSTRIKE_OPERATION(Quit)
      .Operation(kExecuteLoadURL, &WSKLoadLevel::ExecuteLoadURL)
      .Operation(kExecuteLoadLevel, &WSKLoadLevel::ExecuteLoadLevel)
      .Operation(kExecuteRestartLevel, &WSKLoadLevel::ExecuteRestartLevel)
      .Rule([](const WSKLoadLevel& loader, RuleReport& report) {
        if (!loader.levelName.empty() && !World::IsValidSceneName(loader.levelName)) {
          report.Add("levelName", "a scene name uses only letters, digits, '_' and '-'");
        }
        if (!loader.urlName.empty() && !Platform::IsOpenableUrl(loader.urlName)) {
          report.Add("urlName", "only http:// and https:// addresses without control characters are opened");
        }
      });
}
WAYSTRIKE_REGISTER(WSKLoadLevel)

void WSKLoadLevel::Start() {
  // An assigned source wins over the tag. The search may leave the reference empty, which
  // PlayLoadSound accepts.
  if (!soundSource) soundSource = GetWorld().FindWithTag(soundSourceTag);
}

void WSKLoadLevel::LoadURL() {
  GetWorld().GetTime().SetTimeScale(1);
  PlayLoadSound();
  Invoke(kExecuteLoadURL, loadDelay);
}

void WSKLoadLevel::LoadLevel() {
  GetWorld().GetTime().SetTimeScale(1);
  RequestAdvert();
  PlayLoadSound();
  Invoke(kExecuteLoadLevel, loadDelay);
}

void WSKLoadLevel::RestartLevel() {
  GetWorld().GetTime().SetTimeScale(1);
  RequestAdvert();
  PlayLoadSound();
  Invoke(kExecuteRestartLevel, loadDelay);
}

void WSKLoadLevel::Quit() {
  RequestAdvert();
  GetWorld().Extension<Platform>().Quit();
}

void WSKLoadLevel::ExecuteLoadURL() { GetWorld().Extension<Platform>().OpenUrl(urlName); }

void WSKLoadLevel::ExecuteLoadLevel() { GetWorld().LoadScene(levelName); }

// The scene name is read after the delay, so what reloads is the scene active then, not the one
// active at the press.
void WSKLoadLevel::ExecuteRestartLevel() { GetWorld().LoadScene(GetWorld().ActiveSceneName()); }

void WSKLoadLevel::PlayLoadSound() const {
  // A missing object, audio source or clip only means silence; the caller still schedules its
  // load.
  const Object* source = soundSource.Get();
  AudioSource* audio = source != nullptr ? source->GetComponent<AudioSource>() : nullptr;
  if (audio != nullptr && soundLoad) audio->PlayOneShot(soundLoad);
}

void WSKLoadLevel::RequestAdvert() {
  // Without a registered controller the request is skipped and the caller carries on.
  if (GoogleAllAds* adverts = GoogleAllAds::Instance.Get()) adverts->InterstitialAdPlz();
}

}  // namespace Waystrike
