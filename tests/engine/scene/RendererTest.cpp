// Renderers own their material colours: copies of a template flash alone, and missing
// properties read as transparent black; the colours drawing reads follow every change of the
// list. The world lists exactly the renderers that are on, as a search of every component
// would find them.
#include "engine/scene/Renderer.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/scene/RendererList.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike::Engine {
namespace {

// Exercises the colour list a renderer carries and the world's list of renderers. The colour tests
// change the list through SetColor or by assigning colors directly, then read it back by property
// name or through BaseColor and EmissionColor. The last test runs a table of steps on one world
// and after each compares what Listed takes from the RendererList extension with what Found
// gathers by a component search. Its steps build on one another, so their order matters.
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
  // _Color is new to this copy, so the call adds an entry where the one above replaced one; the
  // second copy must see neither change.
  firstBody->SetColor("_Color", kFlash);
  EXPECT_EQ(firstBody->GetColor("_EmissionColor"), kFlash);
  EXPECT_EQ(secondBody->GetColor("_EmissionColor"), kBlack);
  EXPECT_FALSE(secondBody->HasColor("_Color"));
  EXPECT_EQ(renderer.GetColor("_EmissionColor"), kBlack) << "the template is untouched";

  // The source is a live copy, not the template: taking the template's colours again would give
  // kBlack here.
  Object& third = world.Instantiate(first);
  EXPECT_EQ(third.FindChild("Body")->GetComponent<Renderer>()->GetColor("_EmissionColor"), kFlash)
      << "a copy starts from the colours its original has now";
}

TEST(RendererTest, ColoursAreReadSetAndAddedByProperty) {
  World world;
  Renderer& renderer = world.CreateObject("Barrel").AddComponent<Renderer>();
  EXPECT_FALSE(renderer.HasColor("_EmissionColor"));
  // Color{} is white, so the transparent black of a missing property has to be spelled out.
  EXPECT_EQ(renderer.GetColor("_EmissionColor"), (Color{0, 0, 0, 0}));
  renderer.SetColor("_EmissionColor", kFlash);
  renderer.SetColor("_EmissionColor", kBlack);
  ASSERT_EQ(renderer.colors.size(), 1u) << "setting again replaces the colour";
  EXPECT_EQ(renderer.GetColor("_EmissionColor"), kBlack);
}

TEST(RendererTest, CheckerFlagsRepeatedAndUnnamedProperties) {
  World world;
  Renderer& renderer = world.CreateObject("Crate").AddComponent<Renderer>();
  // Assigning the list directly lets a name repeat; SetColor would replace the first _Color entry
  // instead of adding a second.
  renderer.colors = {{"_Color", kBlack}, {"", kBlack}, {"_Color", kFlash}};
  RuleReport report;
  for (const auto& rule : renderer.Type().rules) rule(renderer, report);
  // An ASSERT, because the lines below index the first two problems.
  ASSERT_EQ(report.Problems().size(), 2u);
  EXPECT_EQ(report.Problems()[0].message, "a colour has no property name");
  EXPECT_EQ(report.Problems()[1].message, "property '_Color' is listed more than once");
}

// Both colours are read between changes, so a value or position remembered from an earlier read
// would show as a stale answer.
TEST(RendererTest, TheColoursDrawingReadsFollowEveryChangeOfTheList) {
  World world;
  Renderer& renderer = world.CreateObject("Crate").AddComponent<Renderer>();
  EXPECT_EQ(renderer.BaseColor(), Color{}) << "white without a colour";
  EXPECT_EQ(renderer.EmissionColor(), (Color{0, 0, 0, 0}));
  renderer.SetColor("_EmissionColor", kFlash);
  EXPECT_EQ(renderer.EmissionColor(), kFlash) << "a property added";
  renderer.SetColor("_Color", kBlack);
  EXPECT_EQ(renderer.BaseColor(), kBlack);
  renderer.SetColor("_Color", kFlash);
  EXPECT_EQ(renderer.BaseColor(), kFlash) << "a property set again";
  // The same storage and length, other names in other places.
  renderer.colors = {{"_Color", kBlack}, {"_EmissionColor", kFlash}};
  // _Color moved from the second place to the first. A position kept from the last read would find
  // the emission colour, kFlash, here.
  EXPECT_EQ(renderer.BaseColor(), kBlack);
  EXPECT_EQ(renderer.EmissionColor(), kFlash);
  // Again two entries, but neither name is one that drawing reads, so each colour falls back to
  // its own default.
  renderer.colors = {{"_Tint", kBlack}, {"_Glow", kFlash}};
  EXPECT_EQ(renderer.BaseColor(), Color{});
  EXPECT_EQ(renderer.EmissionColor(), (Color{0, 0, 0, 0}));
  renderer.colors.clear();
  EXPECT_EQ(renderer.BaseColor(), Color{});
}

// The list may hold null entries where renderers went away, so they are skipped. A set makes the
// comparison independent of order.
std::set<Renderer*> Listed(World& world) {
  std::set<Renderer*> listed;
  for (Renderer* renderer : world.Extension<RendererList>().WithHoles()) {
    if (renderer != nullptr) listed.insert(renderer);
  }
  return listed;
}

// The result is kept in a named vector so that begin and end belong to the same container.
std::set<Renderer*> Found(World& world) {
  const std::vector<Renderer*> found = world.FindAll<Renderer>();
  return {found.begin(), found.end()};
}

TEST(RendererTest, TheWorldListsTheRenderersThatAreOn) {
  World world;
  Object& enemy = world.CreateTemplate("Enemy");
  world.CreateObject("Body", &enemy).AddComponent<Renderer>();
  Object& group = world.CreateObject("Group");
  Object& crate = world.CreateObject("Crate", &group);
  Renderer& crateLook = crate.AddComponent<Renderer>();
  Object& copy = world.Instantiate(enemy);
  // The lambdas capture by reference and share one world. The copy is gone after the seventh step,
  // so no later step may touch it.
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"made", [] {}},
      {"component disabled", [&] { crateLook.SetEnabled(false); }},
      {"component enabled", [&] { crateLook.SetEnabled(true); }},
      {"parent switched off", [&] { group.SetActive(false); }},
      {"parent switched on", [&] { group.SetActive(true); }},
      {"copy destroyed, before the frame ends", [&] { world.Destroy(copy); }},
      {"copy destroyed", [&] { world.Step(0.02f); }},
      {"another copy", [&] { world.Instantiate(enemy); }},
      {"a renderer added to a live object", [&] { world.CreateObject("Wall").AddComponent<Renderer>(); }},
  };
  for (const auto& [what, step] : steps) {
    step();
    EXPECT_EQ(Listed(world), Found(world)) << what;
  }
  // Two equal sets could both lack a renderer, so the count is pinned as well.
  EXPECT_EQ(Listed(world).size(), 3u) << "the crate, the second copy and the wall; never the template";
  world.Destroy(group);
  world.Step(0.02f);
  // Destroying the group takes its child crate along, which leaves the second copy and the wall.
  // This size counts holes too, so 2 means they were removed, not just skipped.
  EXPECT_EQ(world.Extension<RendererList>().WithHoles().size(), 2u) << "holes go at the end of the frame";
}

}  // namespace
}  // namespace Waystrike::Engine
