// A hint that names the controls: filled from the live bindings each frame on a desktop, left to
// WSKPhoneText on a phone.
#include <gtest/gtest.h>

#include "engine/scene/World.hpp"
#include "engine/services/Platform.hpp"
#include "engine/ui/Text.hpp"
#include "presentation/WSKControlHint.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;

TEST(ControlHintTest, TheHintNamesTheControlsBoundNowAndFollowsAPadPluggedIn) {
  World world;
  Object& hint = world.CreateObject("Hint");
  hint.AddComponent<Text>().text = "";
  hint.AddComponent<WSKControlHint>().text = "{Submit}: AGAIN";
  world.Step(1.0f / 60);
  EXPECT_EQ(hint.GetComponent<Text>()->text, "RETURN: AGAIN");

  world.GetInput().Names().SetNamer([](std::string_view control) {
    return control == "pad0:a" ? std::string("CROSS") : std::string();
  });
  world.GetInput().Names().SetPadConnected(0, true);
  world.Step(1.0f / 60);
  EXPECT_EQ(hint.GetComponent<Text>()->text, "CROSS: AGAIN");
}

TEST(ControlHintTest, OnAPhoneTheTextIsLeftAlone) {
  World world;
  world.Extension<Platform>().SetMobile(true);
  Object& hint = world.CreateObject("Hint");
  hint.AddComponent<Text>().text = "Tap to play";
  hint.AddComponent<WSKControlHint>().text = "press {Submit}";
  world.Step(1.0f / 60);
  EXPECT_EQ(hint.GetComponent<Text>()->text, "Tap to play");
}

}  // namespace
}  // namespace Waystrike::Testing
