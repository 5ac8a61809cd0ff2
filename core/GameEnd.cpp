// Pause, game over, victory, restart and the main menu.
#include "core/GameEnd.hpp"

#include "core/WSKGameController.hpp"
#include "engine/scene/World.hpp"
#include "engine/services/Platform.hpp"
#include "interface/Messages.hpp"
#include "player/WSKPlayer.hpp"
#include "services/GoogleAllAds.hpp"

namespace Waystrike {

using namespace Engine;

namespace {

/// Each way out of a pause or an ending shows (or asks for) a full-screen advert first.
void RequestInterstitial() {
  // Without an adverts object this does nothing, so resuming, restarting and leaving still work
  // where no adverts are set up.
  if (GoogleAllAds* adverts = GoogleAllAds::Instance.Get()) adverts->InterstitialAdPlz();
}

}  // namespace

void GameEnd::Pause(bool showMenu) {
  controller_.isPaused = true;
  // A scale of 0 also holds scaled waits, so an ending whose delay is still running makes no
  // progress until Unpause.
  controller_.GetWorld().GetTime().SetTimeScale(0);
  if (Object* pause = controller_.pauseCanvas.Get(); pause != nullptr && showMenu) pause->SetActive(true);
}

void GameEnd::Unpause() {
  controller_.isPaused = false;
  // The scale becomes 1 whatever it was before the pause.
  controller_.GetWorld().GetTime().SetTimeScale(1);
  RequestInterstitial();
  SwitchOff(controller_.pauseCanvas);
}

void GameEnd::ReadPauseInput() {
  World& world = controller_.GetWorld();
  // Back from the background the game waits on its pause screen for the player to return too.
  if (world.Extension<Platform>().BackFromBackground() && !controller_.isPaused) {
    // Returning here keeps a pause button pressed in this same frame from resuming the game at
    // once.
    Pause(true);
    return;
  }
  if (!world.GetInput().GetButtonDown(controller_.pauseButton)) return;
  if (controller_.isPaused) {
    Unpause();
  } else {
    Pause(true);
  }
}

void GameEnd::ReadEndInput() {
  // While initials are being entered both buttons go unread, so a press meant for the entry cannot
  // leave the level. The ref is empty until OfferHighScores fills it, so without an entry nothing
  // is held back.
  if (const WSKInitialsEntry* entry = initials_.Get(); entry != nullptr && entry->Busy()) return;
  const Input& input = controller_.GetWorld().GetInput();
  if (input.GetButtonDown(controller_.confirmButton)) Restart();
  if (input.GetButtonDown(controller_.pauseButton)) MainMenu();
}

void GameEnd::GameOver(float delay) { controller_.StartRoutine(GameOverRoutine(delay), Routines::GameOver); }

void GameEnd::Victory(float delay) { controller_.StartRoutine(VictoryRoutine(delay), Routines::Victory); }

Routine GameEnd::GameOverRoutine(float delay) {
  // Set before the wait, so the game counts as over during the delay: a travel under way breaks
  // off in its next frame instead of reaching its waypoint.
  controller_.isGameOver = true;
  started_ = Ending::GameOver;
  co_await Wait::ScaledSeconds(delay);
  controller_.Route().ClearMessage();
  SwitchOff(controller_.pauseCanvas);
  SwitchOff(controller_.gameCanvas);
  if (Object* screen = controller_.gameOverCanvas.Get()) {
    screen->SetActive(true);
    controller_.FinalScore(screen);
  }
}

Routine GameEnd::VictoryRoutine(float delay) {
  controller_.isGameOver = true;
  started_ = Ending::Victory;
  co_await Wait::ScaledSeconds(delay);
  controller_.Route().ClearMessage();
  World& world = controller_.GetWorld();
  // Unlike a game over, which only switches them off, this leaves the controller's refs to both
  // screens empty. Later users must check them, as Pause and the hurt splash do.
  if (Object* pause = controller_.pauseCanvas.Get()) world.Destroy(*pause);
  if (Object* game = controller_.gameCanvas.Get()) world.Destroy(*game);
  if (Object* screen = controller_.victoryCanvas.Get()) {
    screen->SetActive(true);
    controller_.FinalScore(screen);
    OfferHighScores(*screen);
  }
}

void GameEnd::OfferHighScores(const Object& screen) {
  WSKInitialsEntry* entry = screen.GetComponentInChildren<WSKInitialsEntry>();
  // Kept for ReadEndInput, which asks it each time whether it is busy; a null is stored too.
  initials_ = entry;
  if (entry == nullptr) return;
  const WSKPlayer* player2 = controller_.player2Object.Get();
  // One player's score is labelled SCORE; with a second player the two entries read PLAYER 1 and
  // PLAYER 2.
  if (const WSKPlayer* player1 = controller_.playerObject.Get()) entry->Offer(player1->score, player2 ? "PLAYER 1" : "SCORE");
  if (player2 != nullptr) entry->Offer(player2->score, "PLAYER 2");
  // Begins only after both scores are offered, so that it has the full set to work with.
  entry->Begin();
}

void GameEnd::Restart() {
  RequestInterstitial();
  // Loading the active scene by its own name starts the same level again.
  controller_.GetWorld().LoadScene(controller_.GetWorld().ActiveSceneName());
}

void GameEnd::MainMenu() {
  RequestInterstitial();
  controller_.GetWorld().LoadScene(controller_.mainMenuLevelName);
}

}  // namespace Waystrike
