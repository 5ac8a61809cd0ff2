// The editor's camera flies with its keys (faster with shift, not while control is held for a
// chord), turns only while the right button is held, and frames a box from the side it faces.
#include <gtest/gtest.h>

#include "editor/view/FreeCamera.hpp"

namespace Waystrike::Editor {
namespace {

using namespace Engine;

class FreeCameraTest : public ::testing::Test {
 protected:
  /// One second of flight with `buttons` held and the axes as given.
  void Fly(std::initializer_list<std::string_view> buttons, float forward, float lookX) {
    Input& keys = input.Get();
    for (std::string_view button : buttons) keys.PressButton(button);
    keys.SetAxis(Keys::kForward, forward);
    keys.SetAxis(Keys::kLookX, lookX);
    input.BeginFrame(1);
    camera.Fly(input, 1, true, true);
    for (std::string_view button : buttons) keys.ReleaseButton(button);
    keys.SetAxis(Keys::kForward, 0);
    keys.SetAxis(Keys::kLookX, 0);
  }
  EditorInput input;
  FreeCamera camera{input.Home()};
};

TEST_F(FreeCameraTest, KeysFlyAlongTheViewFasterWithShiftAndNotDuringAChord) {
  camera.Place({0, 0, 0}, 0, 0);
  Fly({}, 1, 0);
  EXPECT_NEAR(camera.Position().z, FreeCamera::kSpeed, 1e-4f);
  Fly({Keys::kFast}, 1, 0);
  EXPECT_NEAR(camera.Position().z, FreeCamera::kSpeed + FreeCamera::kFastSpeed, 1e-3f);
  Fly({Keys::kControl}, 1, 0);  // Ctrl+S saves; it does not fly back
  EXPECT_NEAR(camera.Position().z, FreeCamera::kSpeed + FreeCamera::kFastSpeed, 1e-3f);
}

TEST_F(FreeCameraTest, TheMouseTurnsTheViewOnlyWhileTheRightButtonIsHeld) {
  camera.Place({0, 0, 0}, 10, 0);
  Fly({}, 0, 100);
  EXPECT_FLOAT_EQ(camera.Angles().y, 0);
  Fly({Keys::kLook}, 0, 100);
  EXPECT_FLOAT_EQ(camera.Angles().y, 100 * FreeCamera::kDegreesPerPixel);
  EXPECT_FLOAT_EQ(camera.Angles().x, 10);
}

TEST_F(FreeCameraTest, FramingLooksAtTheBoxFromTheSideTheViewFacesAtLeastAFewUnitsAway) {
  camera.Place({0, 5, 0}, 0, 90);  // facing +x
  Bounds box;
  box.Add({10, 0, -1});
  box.Add({12, 2, 1});
  camera.Frame(box);
  EXPECT_NEAR(camera.Position().y, 1, 1e-4f);
  EXPECT_NEAR(camera.Position().z, 0, 1e-4f);
  EXPECT_NEAR(camera.Position().x, 11 - FreeCamera::kNearestFrame, 1e-4f);
}

}  // namespace
}  // namespace Waystrike::Editor
