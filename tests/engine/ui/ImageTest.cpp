// Images: the fill amount stays within 0..1 however it is written.
#include "engine/ui/Image.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/scene/World.hpp"
#include "tests/support/CaseName.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;

// Checks the range of an image's fill amount along each way it can be written: through the setter,
// with rows pairing a written value with the one kept, and straight into the reflected field, as
// level data does.
struct FillCase {
  const char* name;
  float written;
  float kept;
};

class ImageFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFill, ClampsToZeroToOne) {
  World world;
  Image& image = world.CreateObject("Full").AddComponent<Image>();
  image.SetFillAmount(GetParam().written);
  // An exact comparison works because clamping either leaves the value untouched or gives
  // precisely 0 or 1.
  EXPECT_EQ(image.FillAmount(), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Values, ImageFill,
                         ::testing::Values(FillCase{"inside", 0.25f, 0.25f}, FillCase{"empty", 0, 0},
                                           FillCase{"full", 1, 1}, FillCase{"above_full", 1.5f, 1},
                                           FillCase{"below_empty", -0.2f, 0}, FillCase{"infinite", INFINITY, 1},
                                           FillCase{"minus_infinite", -INFINITY, 0}),
                         CaseName());

TEST(ImageFillAmount, LevelValueOutOfRangeIsClampedWhenTheImageIsCreated) {
  World world;
  Object& hidden = world.CreateObject("Full");
  // The image is added while its object is off, so the field can be written before the object is
  // switched on; from then on the 3 must read as 1.
  hidden.SetActive(false);
  Image& image = hidden.AddComponent<Image>();
  const FieldInfo* field = TypeOf<Image>().FindField("fillAmount");
  ASSERT_NE(field, nullptr);
  *static_cast<float*>(field->access(&image)) = 3;  // as a level file writes it
  hidden.SetActive(true);
  EXPECT_EQ(image.FillAmount(), 1);
}

TEST(ImageFillAmount, NotANumberIsRefusedAndLogged) {
  World world;
  Image& image = world.CreateObject("Full").AddComponent<Image>();
  // A value other than 0 or 1 shows that a refusal keeps the old amount and does not reset it.
  image.SetFillAmount(0.4f);
  LogCapture log;
  // Not-a-number compares false with every bound, so an ordinary clamp may let it through and it
  // needs a check of its own.
  image.SetFillAmount(std::nanf(""));
  EXPECT_EQ(image.FillAmount(), 0.4f);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Image on \"Full\": fill amount nan refused"));
}

}  // namespace
}  // namespace Waystrike::Testing
