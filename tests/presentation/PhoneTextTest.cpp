// A desktop's hint on a phone: new words, or none, and a desktop keeps its own.
#include <gtest/gtest.h>

#include "engine/scene/World.hpp"
#include "engine/services/Platform.hpp"
#include "engine/ui/Text.hpp"
#include "presentation/WSKPhoneText.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;

// Each case gets a fresh world, and the platform is set before the component is added. One frame
// is stepped before the hint object's own active flag is read. Empty phone words switch the hint
// off on a phone but leave the text as it was on a desktop.
TEST(PhoneTextTest, APhoneReadsItsOwnWordsOrNoneAndADesktopKeepsTheHint) {
  struct Case {
    bool mobile;
    const char* phoneWords;
    const char* shown;  // null: switched off
  };
  for (const Case c : {Case{false, "Tap to play", "Click to play"}, Case{true, "Tap to play", "Tap to play"},
                       Case{false, "", "Click to play"}, Case{true, "", nullptr}}) {
    SCOPED_TRACE(std::string(c.mobile ? "phone" : "desktop") + " with '" + c.phoneWords + "'");
    World world;
    world.Extension<Platform>().SetMobile(c.mobile);
    Object& hint = world.CreateObject("Hint");
    hint.AddComponent<Text>().text = "Click to play";
    hint.AddComponent<WSKPhoneText>().text = c.phoneWords;
    world.Step(1.0f / 60);
    EXPECT_EQ(hint.ActiveSelf(), c.shown != nullptr);
    // The null case has no words to compare, and a std::string must not be compared with a null
    // pointer.
    if (c.shown != nullptr) {
      EXPECT_EQ(hint.GetComponent<Text>()->text, c.shown);
    }
  }
}

}  // namespace
}  // namespace Waystrike::Testing
