// Hints name the input map's controls: headless by the bindings' own names, with a device's
// names when the front end gives them, and a connected pad's buttons before the keys.
#include <gtest/gtest.h>

#include "engine/scene/ControlNames.hpp"

namespace Waystrike::Engine {
namespace {

TEST(ControlNamesTest, HeadlessTheBindingsOwnNamesStandInCapitals) {
  const InputMap map = InputMap::Defaults();
  ControlNames names;
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"{Submit}: AGAIN    {Cancel}: MENU", "RETURN: AGAIN    ESCAPE: MENU"},
      {"{Fire3}", "LEFT SHIFT"},        // the first key, past the mouse button bound before it
      {"{Horizontal}", "D/A"},          // an axis pair
      {"{Mouse X}", "X"},               // no key bound: the first binding of any kind
      {"{Nowhere} to go", "Nowhere to go"},  // unbound: the name itself
      {"{Submit", "{Submit"},           // no closing brace: left as written
      {"no controls", "no controls"},
  };
  for (const auto& each : cases) EXPECT_EQ(names.Fill(map, each.text), each.shown) << each.text;
}

TEST(ControlNamesTest, AConnectedPadsButtonsComeFirstAndTheDevicesNamesWin) {
  InputMap map = InputMap::Defaults();
  ControlNames names;
  names.SetNamer([](std::string_view control) { return control == "pad1:righttrigger" ? std::string("R2") : std::string(); });
  EXPECT_EQ(names.Hint(map, "Fire1Player2"), "U");
  names.SetPadConnected(1, true);
  EXPECT_EQ(names.Hint(map, "Fire1Player2"), "R2");
  EXPECT_EQ(names.Hint(map, "Fire1"), "LEFT CTRL") << "player 1's pad is not connected";
  names.SetPadConnected(1, false);
  EXPECT_EQ(names.Hint(map, "Fire1Player2"), "U");
  map.Bind("Submit", {"key:space"});
  EXPECT_EQ(names.Hint(map, "Submit"), "SPACE") << "a binding changed by --input-map is named as it is now";
}

}  // namespace
}  // namespace Waystrike::Engine
