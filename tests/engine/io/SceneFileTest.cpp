// Loading scene and template files: every kind of value, references, templates, assets, and
// scene loading by name through the content folder.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/base/Log.hpp"
#include "engine/io/SceneFile.hpp"
#include "engine/io/TemplateCache.hpp"
#include "tests/engine/io/LevelProbe.hpp"
#include "tests/support/HookJournal.hpp"
#include "tests/support/TestFolder.hpp"
#include "tests/support/VectorNear.hpp"

namespace Waystrike::Testing {
namespace {

const ContentFolder kLevels(WAYSTRIKE_TEST_DATA "/levels");

// Gives each test a fresh world with the "Probe" scene already loaded, so the values expected in
// the tests are those written in that scene's file.
class SceneFileTest : public ::testing::Test {
 protected:
  // The source must be set before the load, which finds the scene by name through it. A fatal
  // failure here keeps the test body from running on a world without its objects.
  void SetUp() override {
    world.SetSceneSource(MakeSceneSource(kLevels));
    // The load into the world returns only success or failure, so on failure the file is loaded a
    // second time to get its error text. The streamed part is not evaluated when the assertion
    // holds.
    ASSERT_TRUE(world.LoadSceneNow("Probe")) << SceneFile::LoadScene(kLevels, "Probe").ErrorText();
  }
  // Index counts all components of the object in their order, whatever their type, and the cast is
  // unchecked: the caller must name an existing object whose component at that index is a
  // LevelProbe or derives from it. The check is an EXPECT because ASSERT cannot be used in a
  // function that returns a value.
  LevelProbe& Probe(std::string_view path, std::size_t index = 0) {
    Object* object = world.FindByPath(path);
    EXPECT_NE(object, nullptr) << path;
    return *static_cast<LevelProbe*>(object->Components()[index]);
  }
  World world;
  LogCapture log;
};

TEST_F(SceneFileTest, ReadsEveryKindOfFieldValue) {
  LevelProbe& lead = Probe("Runner");
  EXPECT_TRUE(lead.flag);
  EXPECT_EQ(lead.count, 3);
  EXPECT_FLOAT_EQ(lead.speed, 4.5f);
  EXPECT_EQ(lead.label, "lead");
  EXPECT_EQ(lead.offset, Vector2(1, 2));
  EXPECT_EQ(lead.point, Vector3(1, 2, 3));
  // The outer parentheses keep the preprocessor from taking the commas inside the braces as
  // separators of macro arguments.
  EXPECT_EQ(lead.tint, (Color{1, 0, 0, 0.5f}));
  ExpectNear(Math::ToEuler(lead.turn), {0, 90, 0});
  EXPECT_EQ(lead.mode, ProbeMode::Run);
  EXPECT_EQ(lead.numbers, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(lead.records.size(), 2u);
  EXPECT_EQ(lead.records[0].count, 1);
  EXPECT_EQ(lead.records[1].label, "second");
  EXPECT_EQ(lead.record.count, 2);
  // The reference sits inside a nested record, so resolving has to reach below the component's own
  // fields.
  EXPECT_EQ(lead.record.where.Get(), world.FindByPath("Main Camera"));
  ASSERT_TRUE(lead.image);
  EXPECT_EQ(lead.image->width, 4);
  EXPECT_EQ(Probe("Runner", 1).image->name, "big") << "an asset not declared inline is read from probes/big.json";
  EXPECT_EQ(Probe("Runner", 1).image->width, 64);
}

TEST_F(SceneFileTest, ResolvesReferencesToObjectsComponentsAndTemplates) {
  LevelProbe& lead = Probe("Runner");
  Object* crate = world.FindByPath("crate");
  ASSERT_NE(crate, nullptr) << "a placed template is named by its id";
  EXPECT_EQ(lead.other.Get(), crate) << "a reference may name an object declared later";
  EXPECT_EQ(lead.peer.Get(), &Probe("Runner", 1)) << "#id/TYPE[1] names the second component of the type";
  ASSERT_EQ(lead.others.size(), 3u);
  EXPECT_EQ(lead.others[0].Get(), world.FindByPath("Main Camera"));
  // An entry that refers to nothing keeps its place in the list: the size stays 3 and the entries
  // around it keep their indices.
  EXPECT_EQ(lead.others[1].Get(), nullptr);
  EXPECT_EQ(Probe("Runner/Hand").peer.Get(), &lead) << "#id on a component field takes the first of its type";

  LevelProbe& spawner = Probe("spawner");
  ASSERT_TRUE(spawner.other);
  EXPECT_TRUE(world.IsTemplate(*spawner.other)) << "@path names a world template";
  EXPECT_EQ(spawner.peer.Get(), spawner.other->Components()[0]) << "the same template, loaded once";
  // The cache knows a template by the path used in references, without the ".template.json" ending
  // of the file.
  EXPECT_EQ(world.Extension<TemplateCache>().PathOf(*spawner.other), "templates/crate");
}

// The world keeps a template built from a file for later loads, but assets belong to the load
// that reads them: a scene that declares its own "icon" sees its own on the kept template.
TEST(KeptTemplateTest, TakesTheAssetsOfTheLoadThatUsesIt) {
  TestFolder content("kept-template");
  content.Write("templates/badge.template.json",
                R"({ "name": "Badge", "components": [ { "type": "LevelProbe", "image": "icon" } ] })");
  // Both scenes place the same template and declare their own "icon". The widths 2 and 8 tell
  // which scene's asset a badge ended up with.
  for (auto [scene, width] : {std::pair{"Small", 2}, std::pair{"Large", 8}}) {
    // Doubled braces come out of fmt::format as single ones, which the JSON needs; the single
    // pairs take the scene's name and the width.
    content.Write(std::string(scene) + ".scene.json",
                  fmt::format(R"({{ "scene": "{}", "assets": {{ "probes": {{ "icon": {{ "width": {}, "height": 1 }} }} }},
                                  "objects": [ {{ "id": "badge", "template": "templates/badge" }},
                                               {{ "id": "spawner", "components": [ {{ "type": "LevelProbe",
                                                 "other": "@templates/badge" }} ] }} ] }})",
                              scene, width));
  }
  World world;
  world.SetSceneSource(MakeSceneSource(ContentFolder(content.Path())));
  // One world runs all three loads, so the template can be kept between them. Going back to
  // "Small" expects 2 again, which an image left over from "Large" would fail with 8.
  for (auto [scene, width] : {std::pair{"Small", 2}, std::pair{"Large", 8}, std::pair{"Small", 2}}) {
    ASSERT_TRUE(world.LoadSceneNow(scene));
    Object* placed = world.FindByPath("badge");
    // The template itself is reached through the spawner's "@templates/badge" reference, while the
    // placed object is the copy; both must show the current load's image.
    Object* kept = static_cast<LevelProbe*>(world.FindByPath("spawner")->Components()[0])->other.Get();
    ASSERT_TRUE(placed && kept);
    for (Object* badge : {placed, kept}) {
      const auto& image = static_cast<LevelProbe*>(badge->Components()[0])->image;
      ASSERT_TRUE(image) << scene;
      EXPECT_EQ(image->width, width) << scene << (badge == kept ? ": the template" : ": its copy");
    }
  }
}

// Two scopes of reference meet in one placed object. The override's reference is looked up in the
// scene, where it finds "Runner", while the lid's reference from the template file must lead to
// this copy's body and not to the template's.
TEST_F(SceneFileTest, PlacesTemplatesWithOverridesAndTheirOwnInnerReferences) {
  Object* crate = world.FindByPath("crate");
  ASSERT_NE(crate, nullptr);
  EXPECT_FALSE(world.IsTemplate(*crate));
  EXPECT_EQ(crate->Tag(), "Box");
  ExpectNear(crate->LocalPosition(), {5, 0, 0});
  LevelProbe& body = Probe("crate");
  EXPECT_EQ(body.count, 7) << "overridden";
  EXPECT_EQ(body.label, "crate") << "kept from the template";
  EXPECT_EQ(body.other.Get(), world.FindByPath("Runner")) << "override references resolve in the placing file";
  EXPECT_EQ(Probe("crate/Lid").label, "lid");
  EXPECT_EQ(Probe("crate/Lid").peer.Get(), &body) << "the template's own references point into the copy";
}

TEST_F(SceneFileTest, SetsObjectPropertiesAndComponentSwitches) {
  Object* runner = world.FindByPath("Runner");
  ASSERT_NE(runner, nullptr);
  ExpectNear(runner->LocalPosition(), {1, 2, 3});
  ExpectNear(runner->LocalEulerAngles(), {0, 90, 0});
  ExpectNear(runner->LocalScale(), {2, 2, 2});
  EXPECT_EQ(world.FindByPath("Main Camera")->Tag(), "MainCamera");
  EXPECT_EQ(world.FindByPath("spawner")->Name(), "spawner") << "the name defaults to the id";
  ASSERT_EQ(runner->Children().size(), 2u);
  EXPECT_FALSE(runner->Children()[1]->ActiveSelf());
  EXPECT_FALSE(Probe("Runner", 1).Enabled());
  // The cast to the derived type is needed to reach its own enabled field, which is separate from
  // the component's switch. The file's value lands in the field, so the field is false while
  // Enabled() stays true.
  auto& hand = static_cast<LevelProbeChild&>(Probe("Runner/Hand"));
  EXPECT_TRUE(hand.Enabled()) << "a type's own field named enabled is that field";
  EXPECT_FALSE(hand.enabled);
}

TEST_F(SceneFileTest, ReadsDesignerBoundActionsThatInvokeAsMessages) {
  LevelProbe& lead = Probe("Runner");
  ASSERT_EQ(lead.actions.size(), 3u);
  EXPECT_EQ(lead.actions[0].target.Get(), world.FindByPath("Runner"));
  EXPECT_EQ(lead.actions[0].call, "Add");
  EXPECT_EQ(lead.actions[0].argument.kind, ArgumentKind::Int);
  InvokeAll(lead.actions);
  // Add(2) accounts for 2 of the sum and Ping() for the remaining 1.
  EXPECT_EQ(lead.added, 3) << "Add(2) and Ping() on the runner's enabled probe";
  EXPECT_EQ(Probe("crate").said, "hi");
}

TEST(SceneFileHooks, RunInFileOrderOnlyOnceTheWholeSceneIsBuilt) {
  World world;
  world.SetSceneSource(MakeSceneSource(kLevels));
  // The journal is shared beyond this test and its world, so lines left by earlier tests must go
  // before the load whose hooks are compared.
  Journal().clear();
  ASSERT_TRUE(world.LoadSceneNow("Hooks"));
  EXPECT_EQ(Journal(), (std::vector<std::string>{"A created", "A on", "A2 created", "A2 on", "C created", "C on"}))
      << "parents before children, components in their order; a switched-off object is not created";
  auto* a = world.FindByPath("A")->GetComponent<HookRecorder>();
  // The first object refers to one declared after it, so references have to be set in a pass that
  // follows the creation of all objects.
  EXPECT_EQ(a->peer.Get(), world.FindByPath("B/C")->GetComponent<HookRecorder>()) << "set before any hook ran";
  world.Step(1 / 60.f);
  EXPECT_EQ(Journal().back(), "C frame");
}

// With false as its last argument, Build makes the objects and components but leaves the hooks
// unrun.
TEST(SceneFileHooks, ABuildWithoutPublishingRunsNoHook) {
  SceneFile scene = SceneFile::LoadScene(kLevels, "Hooks");
  ASSERT_TRUE(scene.Ok()) << scene.ErrorText();
  World world;
  Journal().clear();
  BuildResult built = scene.Build(world, false);
  EXPECT_EQ(built.roots.size(), 3u);
  // The result also lists components whose hooks would not run on publishing: there are four here,
  // against three created in the test above.
  EXPECT_EQ(built.components.size(), 4u);
  // Components are listed in file order, so index 2 follows the two on the first object and lies
  // on the first child of the second. The pointer leads back to its entry in the file.
  EXPECT_EQ(built.components[2].pointer, "/objects/1/children/0/components/0");
  EXPECT_TRUE(Journal().empty());
}

}  // namespace
}  // namespace Waystrike::Testing
