// Sharing through the share-intent bridge and the two store pages through the platform's web
// address handler.
#include "services/ShareApp.hpp"

#include "engine/scene/World.hpp"
#include "engine/services/JavaBridge.hpp"
#include "engine/services/Platform.hpp"

namespace Waystrike {

using namespace Engine;

// Prepares a subject and a text once at creation, then serves each menu button by a call to the
// Java bridge or the platform. shareText relies on OnCreated having filled both strings.
void ShareApp::Describe(TypeBuilder<ShareApp>& type) {
  type.WAYSTRIKE_FIELD(product)
      .WAYSTRIKE_OPERATION(shareText)
      .WAYSTRIKE_OPERATION(MoreGames)
      .WAYSTRIKE_OPERATION(rate)
      .WAYSTRIKE_OPERATION(Quit);
}
WAYSTRIKE_REGISTER(ShareApp)

void ShareApp::OnCreated() {
  subject_ = Listing().title;
  // Chosen once here, so a later change of product leaves the shared text as it was, while rate
  // and MoreGames read the listing at each press.
  body_ = GetWorld().Extension<Platform>().IsWeb() ? Listing().WebGamePage() : Listing().GamePage();
}

void ShareApp::shareText() {
  JavaBridge& bridge = GetWorld().Extension<JavaBridge>();
  // The class is needed beside the object: the action and extra names are read from its static
  // fields.
  const JavaClass intentClass = bridge.FindClass(JavaBridge::kIntentClass);
  const JavaObject intent = bridge.NewObject(JavaBridge::kIntentClass);
  intent.Call("setAction", intentClass.GetStatic("ACTION_SEND"));
  intent.Call("setType", std::string("text/plain"));
  intent.Call("putExtra", intentClass.GetStatic("EXTRA_SUBJECT"), subject_);
  intent.Call("putExtra", intentClass.GetStatic("EXTRA_TEXT"), body_);
  // Comes last, since the intent must already carry its action, type and extras.
  bridge.CurrentActivity().Call("startActivity", intent);
}

void ShareApp::MoreGames() {
  Platform& platform = GetWorld().Extension<Platform>();
  platform.OpenUrl(platform.IsWeb() ? Listing().WebDeveloperPage() : Listing().DeveloperPage());
}

void ShareApp::rate() {
  Platform& platform = GetWorld().Extension<Platform>();
  platform.OpenUrl(platform.IsWeb() ? Listing().WebGamePage() : Listing().GamePage());
}

void ShareApp::Quit() { GetWorld().Extension<Platform>().Quit(); }

}  // namespace Waystrike
