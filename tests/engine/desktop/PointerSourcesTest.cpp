// Light guns in joystick mode through SDL's virtual joysticks: a joystick that is not a gamepad
// is a pointing device with its identity, its axes are the reading (their ends off the screen),
// button 0 the trigger; an unplugged one lets go; recoil shakes the gun, or a player's pad; a
// pad and the mouse are claimable as guns are, and routed to the player who claimed them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/Log.hpp"
#include "engine/desktop/DesktopInput.hpp"
#include "engine/desktop/PointerSources.hpp"
#include "engine/scene/Input.hpp"
#include "engine/scene/PointerDevices.hpp"
#include "engine/scene/World.hpp"
#include "tests/engine/desktop/WindowEvents.hpp"

namespace Waystrike::Engine {
namespace {

class PointerSourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetStandardErrorEnabled(false);
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << "no joystick support: " << SDL_GetError();
    started = true;
    world.SetScreenSize({800, 600});
  }
  void TearDown() override {
    if (started) {
      while (SDL_NumJoysticks() > 0) SDL_JoystickDetachVirtual(0);
      Pump();
      SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    Log::SetStandardErrorEnabled(true);
  }

  /// A virtual joystick; `pad`: one with a gamepad's buttons and axes, which SDL maps as one.
  SDL_Joystick* Plug(const char* name, bool pad) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = pad ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = pad ? SDL_CONTROLLER_AXIS_MAX : 2;
    desc.nbuttons = pad ? SDL_CONTROLLER_BUTTON_MAX : 2;
    desc.vendor_id = 0x1209;
    desc.product_id = pad ? 0x0010 : 0x0001;
    desc.name = name;
    desc.userdata = &shakes[name];
    desc.Rumble = [](void* count, Uint16 low, Uint16 high) {
      if (low != 0 || high != 0) ++*static_cast<int*>(count);
      return 0;
    };
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    Pump();
    return joystick;
  }
  void Pump() {
    SDL_JoystickUpdate();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      pads.Feed(event);
      sources.Feed(event);
    }
    sources.Poll();
  }
  std::size_t Guns() const {
    return std::count_if(devices.Devices().begin(), devices.Devices().end(),
                         [](const PointerDevice& device) { return device.kind == PointerKind::AbsoluteJoystick; });
  }
  const PointerDevice* Named(const std::string& name) const {
    for (const PointerDevice& device : devices.Devices()) {
      if (device.name == name) return &device;
    }
    return nullptr;
  }

  bool started = false;
  World world;
  PointerDevices& devices = world.Extension<PointerDevices>();
  DesktopInput pads{world.GetInput(), false};
  PointerSources sources{devices, pads};
  std::map<std::string, int> shakes;
};

TEST_F(PointerSourcesTest, AJoystickThatIsNoPadIsAGunWithItsIdentityAndReadings) {
  SDL_Joystick* gun = Plug("Test Gun", false);
  Plug("Test Pad", true);
  ASSERT_NE(gun, nullptr);
  ASSERT_EQ(Guns(), 1u) << "the pad is a pad";
  ASSERT_NE(Named("Test Gun"), nullptr);
  const PointerDevice& device = *Named("Test Gun");
  EXPECT_EQ(device.name, "Test Gun");
  EXPECT_EQ(device.kind, PointerKind::AbsoluteJoystick);
  EXPECT_TRUE(device.identity.starts_with("joystick:Test Gun:1209:0001:")) << device.identity;
  EXPECT_TRUE(device.canRumble);
  devices.Claim(device.id, 1);

  SDL_JoystickSetVirtualAxis(gun, 0, 16384);
  SDL_JoystickSetVirtualAxis(gun, 1, -16384);
  SDL_JoystickSetVirtualButton(gun, 0, SDL_PRESSED);
  Pump();
  world.GetInput().BeginFrame(0.1f);
  EXPECT_NEAR(device.raw.x, 0.75f, 1e-4f);
  EXPECT_NEAR(device.raw.y, 0.25f, 1e-4f);
  EXPECT_FALSE(devices.Aim(1)->outside);
  EXPECT_TRUE(world.GetInput().GetButtonDown("Fire1"));
  SDL_JoystickSetVirtualAxis(gun, 0, SDL_JOYSTICK_AXIS_MIN);  // pointed past the left edge
  Pump();
  EXPECT_TRUE(devices.Aim(1)->outside);

  SDL_JoystickDetachVirtual(0);
  Pump();
  world.GetInput().BeginFrame(0.1f);
  EXPECT_FALSE(device.connected);
  EXPECT_TRUE(world.GetInput().GetButtonUp("Fire1")) << "an unplugged gun lets go";
  EXPECT_EQ(devices.Aim(1), std::nullopt);
}

TEST_F(PointerSourcesTest, EveryShotShakesTheGunOrThePadOfAPlayerWithoutOne) {
  Plug("Test Gun", false);
  Plug("Test Pad", true);  // pad0
  Plug("Second Pad", true);  // pad1: player 2's
  ASSERT_EQ(Guns(), 1u);
  devices.Claim(Named("Test Gun")->id, 1);
  for (int shot = 0; shot < 3; ++shot) {
    devices.Rumble(1, 0.08f);
    devices.Rumble(2, 0.08f);
    Pump();  // shots quicker than a shake: each one still kicks
  }
  EXPECT_EQ(shakes["Test Gun"], 3);
  EXPECT_EQ(shakes["Second Pad"], 3);
  EXPECT_EQ(shakes["Test Pad"], 0);
}

// The first pad reads as pad0 (player 1's) until player 2 claims it; then its trigger and stick
// are player 2's, and a second pad takes its place as player 1's.
TEST_F(PointerSourcesTest, AClaimedPadReadsAsItsPlayersPad) {
  SDL_Joystick* first = Plug("Test Pad", true);
  SDL_Joystick* second = Plug("Second Pad", true);
  ASSERT_NE(Named("Test Pad"), nullptr);
  EXPECT_EQ(Named("Test Pad")->kind, PointerKind::Gamepad);
  EXPECT_TRUE(Named("Test Pad")->identity.starts_with("pad:Test Pad:")) << Named("Test Pad")->identity;
  Input& input = world.GetInput();
  SDL_JoystickSetVirtualAxis(first, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MAX);
  Pump();
  input.BeginFrame(0.1f);
  EXPECT_TRUE(input.GetButton("Fire1")) << "unclaimed, the first pad is player 1's";
  EXPECT_EQ(devices.Pulls(), std::vector<int>{Named("Test Pad")->id});
  devices.Claim(Named("Test Pad")->id, 2);
  Pump();  // routed from the next events on, and the held trigger let go
  input.BeginFrame(0.1f);
  EXPECT_FALSE(input.GetButton("Fire1"));
  SDL_JoystickSetVirtualAxis(first, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
  Pump();
  SDL_JoystickSetVirtualAxis(first, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MAX);
  SDL_JoystickSetVirtualAxis(first, SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MAX);
  Pump();
  input.BeginFrame(0.1f);
  EXPECT_TRUE(input.GetButton("Fire1Player2"));
  EXPECT_FALSE(input.GetButton("Fire1"));
  EXPECT_GT(input.GetAxisRaw("HorizontalPlayer2"), 0.5f);
  EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0);
  SDL_JoystickSetVirtualButton(second, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  Pump();
  input.BeginFrame(0.1f);
  EXPECT_TRUE(input.GetButton("Fire1")) << "the second pad is player 1's now";
}

// Taken by player 2, the mouse's buttons are player 2's pointer controls and no longer player 1's
// shots; its left button still works the menus.
TEST_F(PointerSourcesTest, TheMouseTakenByPlayer2ShootsForPlayer2Only) {
  const auto feed = [&](const SDL_Event& event) {
    pads.Feed(event);
    sources.Feed(event);
  };
  pads.SetWindowSize({800, 600}, {800, 600});
  Input& input = world.GetInput();
  ASSERT_NE(Named("mouse"), nullptr);
  devices.Claim(Named("mouse")->id, 2);
  sources.Poll();
  feed(Motion(200, 150, 3, 3));
  feed(MouseButton(SDL_BUTTON_LEFT, true, 200, 150));
  input.BeginFrame(0.1f);
  EXPECT_TRUE(input.GetButton("Fire1Player2"));
  EXPECT_FALSE(input.GetButton("Fire1"));
  EXPECT_TRUE(input.GetMouseButtonDown()) << "the menus still see the click";
  EXPECT_EQ(input.GetAxisRaw("Mouse X"), 0) << "nor does player 1 follow its motion";
  ASSERT_TRUE(devices.Aim(2).has_value());
  EXPECT_EQ(devices.Aim(2)->pixels, Vector2(200, 450));
}

}  // namespace
}  // namespace Waystrike::Engine
