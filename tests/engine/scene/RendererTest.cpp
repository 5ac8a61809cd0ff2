// Renderers own their material colours: copies of a template flash alone, and missing
// properties read as transparent black.
#include "engine/scene/Renderer.hpp"

#include <gtest/gtest.h>

#include "engine/scene/World.hpp"

namespace Waystrike::Engine {
namespace {

// Checks that each renderer holds its own list of named colours, through copying, setting and rule
// checking. Instantiating an object copies its children and their renderers, colours included, and
// later changes stay with the copy they were made on. The opaque black here differs in alpha from
// the transparent black that a missing property reads as, so the two cannot be confused in a
// comparison.
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kFlash{0.5f, 0.5f, 0.5f, 0.5f};

TEST(RendererTest, CopiesOfATemplateKeepTheirOwnColours) {
  World world;
  Object& enemy = world.CreateTemplate("Enemy");
  Object& body = world.CreateObject("Body", &enemy);
  Renderer& renderer = body.AddComponent<Renderer>();
  renderer.shape = PrimitiveShape::Capsule;
  renderer.SetColor("_EmissionColor", kBlack);

  Object& first = world.Instantiate(enemy);
  Object& second = world.Instantiate(enemy);
  Renderer* firstBody = first.FindChild("Body")->GetComponent<Renderer>();
  Renderer* secondBody = second.FindChild("Body")->GetComponent<Renderer>();
  ASSERT_NE(firstBody, nullptr);
  ASSERT_NE(secondBody, nullptr);
  EXPECT_EQ(secondBody->shape, PrimitiveShape::Capsule);

  firstBody->SetColor("_EmissionColor", kFlash);
  // The template never had this property, so setting it adds an entry to the first copy alone.
  firstBody->SetColor("_Color", kFlash);
  EXPECT_EQ(firstBody->GetColor("_EmissionColor"), kFlash);
  EXPECT_EQ(secondBody->GetColor("_EmissionColor"), kBlack);
  EXPECT_FALSE(secondBody->HasColor("_Color"));
  EXPECT_EQ(renderer.GetColor("_EmissionColor"), kBlack) << "the template is untouched";

  // The source is now a changed instance, not the template, so the flash colour must come along.
  Object& third = world.Instantiate(first);
  EXPECT_EQ(third.FindChild("Body")->GetComponent<Renderer>()->GetColor("_EmissionColor"), kFlash)
      << "a copy starts from the colours its original has now";
}

TEST(RendererTest, ColoursAreReadSetAndAddedByProperty) {
  World world;
  Renderer& renderer = world.CreateObject("Barrel").AddComponent<Renderer>();
  EXPECT_FALSE(renderer.HasColor("_EmissionColor"));
  EXPECT_EQ(renderer.GetColor("_EmissionColor"), (Color{0, 0, 0, 0}));
  renderer.SetColor("_EmissionColor", kFlash);
  renderer.SetColor("_EmissionColor", kBlack);
  ASSERT_EQ(renderer.colors.size(), 1u) << "setting again replaces the colour";
  EXPECT_EQ(renderer.GetColor("_EmissionColor"), kBlack);
}

TEST(RendererTest, CheckerFlagsRepeatedAndUnnamedProperties) {
  World world;
  Renderer& renderer = world.CreateObject("Crate").AddComponent<Renderer>();
  // The list is filled directly because SetColor replaces an existing entry and so could not
  // produce the repeated name.
  renderer.colors = {{"_Color", kBlack}, {"", kBlack}, {"_Color", kFlash}};
  RuleReport report;
  for (const auto& rule : renderer.Type().rules) rule(renderer, report);
  // Three entries give two problems, in list order: the unnamed second entry, then the third,
  // which repeats the first.
  ASSERT_EQ(report.Problems().size(), 2u);
  EXPECT_EQ(report.Problems()[0].message, "a colour has no property name");
  EXPECT_EQ(report.Problems()[1].message, "property '_Color' is listed more than once");
}

}  // namespace
}  // namespace Waystrike::Engine
