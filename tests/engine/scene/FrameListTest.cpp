// The per-frame list: only components whose type has a per-frame hook, in creation order, with
// switches, additions and destroys made during the pass; pooled copies and the roots' order
// across destroys; cached world poses.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/NameKeys.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;
using Lines = std::vector<std::string>;
constexpr float kFrame = 1.0f / 60.0f;

// The hooks have no link to the fixture, so they write to this one static list, which outlives
// each World and each test. It is returned by reference, so callers append to the shared list
// itself.
Lines& Frames() {
  static Lines frames;
  return frames;
}

/// Notes its object's name each frame, then does what the test gave it to do.
class FrameActor : public Component {
  WAYSTRIKE_COMPONENT(FrameActor, Component);

 public:
  int value = 0;
  std::function<void()> act;  // not a field: copies do nothing
  void OnFrame() override {
    // The name goes in before act runs, so a hook that switches its own object off is still on
    // record for that frame.
    Frames().push_back(GetObject().Name());
    // Calling an empty std::function throws, and a component without an act set by the test should
    // just note its name.
    if (act) act();
  }
};
// Only value is described, which is why a copy of a template with value 7 starts with 7 but with
// no act.
void FrameActor::Describe(TypeBuilder<FrameActor>& type) { type.WAYSTRIKE_FIELD(value); }
WAYSTRIKE_REGISTER(FrameActor)

/// Inherits the hook without overriding it.
class LateActor : public FrameActor {
  WAYSTRIKE_COMPONENT(LateActor, FrameActor);
};
void LateActor::Describe(TypeBuilder<LateActor>&) {}
WAYSTRIKE_REGISTER(LateActor)

class Quiet : public Component {
  WAYSTRIKE_COMPONENT(Quiet, Component);
};
void Quiet::Describe(TypeBuilder<Quiet>&) {}
WAYSTRIKE_REGISTER(Quiet)

/// Notes its start, then does what the test gave it to do.
class Starter : public Component {
  WAYSTRIKE_COMPONENT(Starter, Component);

 public:
  std::function<void()> onStart;  // not a field
  void Start() override {
    // The prefix keeps a start apart from a per-frame entry, which is the bare name.
    Frames().push_back("start " + GetObject().Name());
    if (onStart) onStart();
  }
};
void Starter::Describe(TypeBuilder<Starter>&) {}
WAYSTRIKE_REGISTER(Starter)

class FrameListTest : public ::testing::Test {
 protected:
  // The list is static, so names noted by an earlier test would still be in it here.
  void SetUp() override { Frames().clear(); }
  FrameActor& Make(const std::string& name) { return world.CreateObject(name).AddComponent<FrameActor>(); }
  // Runs one frame and returns a copy of what it noted. Clearing first means the result covers
  // that frame alone, and a later Step cannot change a result already taken.
  Lines Step() {
    Frames().clear();
    world.Step(kFrame);
    return Frames();
  }
  Lines RootNames() const {
    Lines names;
    for (const Object* root : world.Roots()) names.push_back(root->Name());
    return names;
  }

  World world;
};

TEST_F(FrameListTest, OnlyTypesWithAPerFrameHookOfTheirOwnOrInheritedJoinTheList) {
  // Quiet has no hook that could note its name, so the list alone cannot tell whether it joined.
  // The type flags settle that part.
  EXPECT_TRUE(TypeOf<FrameActor>().hasFrameHook);
  EXPECT_TRUE(TypeOf<LateActor>().hasFrameHook);
  EXPECT_FALSE(TypeOf<Quiet>().hasFrameHook);
  world.CreateObject("Late").AddComponent<LateActor>();
  world.CreateObject("Quiet").AddComponent<Quiet>();
  EXPECT_EQ(Step(), (Lines{"Late"}));
}

TEST_F(FrameListTest, SwitchesMadeDuringThePassCountForLaterComponentsOfTheSamePass) {
  FrameActor& a = Make("A");
  FrameActor& b = Make("B");
  FrameActor& c = Make("C");
  int frame = 0;
  a.act = [&] {
    // The counter goes up before the test, so odd frames switch the others off and even ones
    // switch them on: frame 1 gives 1 % 2 = 1, off; frame 2 gives 0, on.
    const bool on = ++frame % 2 == 0;
    // B is switched through its object and C through the component itself, so both ways have to be
    // honoured in the middle of a pass.
    b.GetObject().SetActive(on);
    c.SetEnabled(on);
  };
  EXPECT_EQ(Step(), (Lines{"A"}));
  EXPECT_EQ(Step(), (Lines{"A", "B", "C"}));
  EXPECT_EQ(Step(), (Lines{"A"}));
  // The next step is the fourth, an even one, so A switches C on again first. C then notes its
  // name and switches its object off.
  c.act = [&] { c.GetObject().SetActive(false); };
  EXPECT_EQ(Step(), (Lines{"A", "B", "C"}));
  EXPECT_EQ(Step(), (Lines{"A"})) << "C switched its own object off";
}

TEST_F(FrameListTest, ComponentsWaitingToStartStartInCreationOrderInTheFrameAfterTheirSwitch) {
  Starter& off = world.CreateObject("Off").AddComponent<Starter>();
  Starter& disabled = world.CreateObject("Disabled").AddComponent<Starter>();
  world.CreateObject("Ready").AddComponent<Starter>();
  // Both are switched off before the first step, so neither has started when they are switched on
  // again later.
  off.GetObject().SetActive(false);
  disabled.SetEnabled(false);
  EXPECT_EQ(Step(), (Lines{"start Ready"}));
  EXPECT_EQ(Step(), Lines{});
  EXPECT_EQ(Step(), Lines{});
  // Switched on in the reverse of their creation order, so the expected lines show that creation
  // decides the order and not the switch.
  disabled.SetEnabled(true);
  off.GetObject().SetActive(true);
  EXPECT_EQ(Step(), (Lines{"start Off", "start Disabled"}));

  // A start hook that switches on a waiting component: an older one starts the next frame, a
  // younger one in the same pass.
  Starter& older = world.CreateObject("Older").AddComponent<Starter>();
  older.GetObject().SetActive(false);
  Starter& switcher = world.CreateObject("Switcher").AddComponent<Starter>();
  Starter& younger = world.CreateObject("Younger").AddComponent<Starter>();
  younger.SetEnabled(false);
  switcher.onStart = [&] {
    older.GetObject().SetActive(true);
    younger.SetEnabled(true);
  };
  // Switcher was created between the two. The pass has already gone by Older when it is switched
  // on, while Younger is still ahead.
  EXPECT_EQ(Step(), (Lines{"start Switcher", "start Younger"}));
  EXPECT_EQ(Step(), (Lines{"start Older"}));
  EXPECT_EQ(Step(), Lines{});
}

TEST_F(FrameListTest, AComponentAddedInAPerFrameHookRunsFromTheNextFrameAfterTheOlderOnes) {
  FrameActor& a = Make("A");
  Make("B");
  bool added = false;
  a.act = [&] {
    // Without the flag A would create another D in each frame.
    if (!added) Make("D");
    added = true;
  };
  EXPECT_EQ(Step(), (Lines{"A", "B"}));
  EXPECT_EQ(Step(), (Lines{"A", "B", "D"}));
}

TEST_F(FrameListTest, AnObjectDestroyedDuringThePassRunsToTheEndOfThatFrame) {
  FrameActor& a = Make("A");
  FrameActor& b = Make("B");
  Make("C");
  bool destroyed = false;
  a.act = [&] {
    // The flag also keeps the hook from touching b in the second frame, when the object is gone.
    if (!destroyed) world.Destroy(b.GetObject());
    destroyed = true;
  };
  EXPECT_EQ(Step(), (Lines{"A", "B", "C"}));
  EXPECT_EQ(Step(), (Lines{"A", "C"}));
}

TEST_F(FrameListTest, CreationOrderHoldsAcrossManyDestroysAndAdditions) {
  std::vector<Object*> old;
  for (int i = 0; i < 40; ++i) old.push_back(&Make(fmt::format("o{}", i)).GetObject());
  for (int i = 0; i < 40; i += 2) world.Destroy(*old[i]);
  // Lets the destroys take effect before the new objects are made. The lines are dropped, since
  // the destroyed objects still run in this frame.
  Step();
  Lines expected;
  // The survivors are o1, o3 up to o39, twenty names; the five new ones must follow them, not fill
  // the gaps left by the even ones.
  for (int i = 1; i < 40; i += 2) expected.push_back(fmt::format("o{}", i));
  for (int i = 0; i < 5; ++i) {
    Make("n" + std::to_string(i));
    expected.push_back("n" + std::to_string(i));
  }
  EXPECT_EQ(Step(), expected);
  EXPECT_EQ(RootNames(), expected);
  for (int i = 1; i < 40; i += 2) world.Destroy(*old[i]);
  Step();
  EXPECT_EQ(Step(), (Lines{"n0", "n1", "n2", "n3", "n4"}));
  EXPECT_EQ(RootNames(), (Lines{"n0", "n1", "n2", "n3", "n4"}));
  EXPECT_EQ(world.CreatedComponents().size(), 5u);
  // The index counts living roots, so no gap from the 40 destroyed objects may remain in front of
  // n3.
  EXPECT_EQ(world.FindByPath("n3"), world.Roots()[3]);
}

TEST_F(FrameListTest, ReadingTheWorldsViewsFromAPerFrameHookLeavesThePassAlone) {
  // An observer (a trace line's keyed path, a dump, the overlay) may read the views from inside
  // a hook, with the holes of earlier destroys still in the lists.
  const std::vector<std::pair<const char*, std::function<void(World&, const Object&)>>> observers = {
      {"roots", [](World& w, const Object&) { (void)w.Roots(); }},
      {"components", [](World& w, const Object&) { (void)w.CreatedComponents(); }},
      {"keyed path", [](World&, const Object& o) { (void)KeyedPath(o); }},
  };
  for (const auto& [what, observe] : observers) {
    // Each observer gets a fresh world, so the gaps it meets have not been tidied by the one
    // before. The fixture's Step() drives the other world and cannot be used here.
    World observed;
    std::vector<FrameActor*> actors;
    for (int i = 0; i < 10; ++i) actors.push_back(&observed.CreateObject(fmt::format("o{}", i)).AddComponent<FrameActor>());
    for (int i = 1; i <= 3; ++i) observed.Destroy(actors[i]->GetObject());
    observed.Step(kFrame);
    // The reader runs inside the first hook, with six actors still to come. If reading closed the
    // gaps of o1 to o3 under the running pass, later actors could be skipped or run twice.
    actors[0]->act = [&, &observe = observe] { observe(observed, actors[0]->GetObject()); };
    Frames().clear();
    observed.Step(kFrame);
    EXPECT_EQ(Frames(), (Lines{"o0", "o4", "o5", "o6", "o7", "o8", "o9"})) << what;
  }
}

TEST_F(FrameListTest, ACopyInTheStorageOfADestroyedOneStartsAfreshAndTheOldReferenceStaysUnset) {
  Object& bolt = world.CreateTemplate("Bolt");
  bolt.SetTag("Shot");
  bolt.AddComponent<FrameActor>().value = 7;
  Object& first = world.Instantiate(bolt, {1, 2, 3}, Math::Identity());
  const Ref<Object> firstRef = &first;
  const Ref<FrameActor> firstActor = first.GetComponent<FrameActor>();
  // Name, tag and value are all changed from the template's, so anything left over in reused
  // storage would show in the checks below.
  first.SetName("Renamed");
  first.SetTag("Other");
  first.GetComponent<FrameActor>()->value = 9;
  world.Destroy(first);
  Step();
  std::vector<Object*> copies;
  // Twenty copies are made and each is checked, so the result does not hang on which of them takes
  // the freed storage.
  for (int i = 0; i < 20; ++i) copies.push_back(&world.Instantiate(bolt, {0, 0, 5}, Math::Identity()));
  // A reference to the destroyed object must stay unset even when a new copy lives at the same
  // place.
  EXPECT_FALSE(firstRef);
  EXPECT_FALSE(firstActor);
  for (const Object* copy : copies) {
    EXPECT_EQ(copy->Name(), "Bolt(Clone)");
    EXPECT_EQ(copy->Tag(), "Shot");
    EXPECT_TRUE(copy->ActiveInHierarchy());
    EXPECT_EQ(copy->Position(), Vector3(0, 0, 5));
    ASSERT_EQ(copy->Components().size(), 1u);
    EXPECT_EQ(copy->GetComponent<FrameActor>()->value, 7);
  }
}

TEST_F(FrameListTest, WorldPosesFollowEveryChangeAboveAndReadsLeaveThemAlone) {
  Object& grand = world.CreateObject("Grand");
  Object& parent = world.CreateObject("Parent", &grand);
  Object& child = world.CreateObject("Child", &parent);
  grand.SetPosition({1, 0, 0});
  parent.SetLocalPosition({0, 2, 0});
  child.SetLocalPosition({0, 0, 3});
  const auto near = [](Vector3 a, Vector3 b) { return glm::length(a - b) < 1e-4f; };
  EXPECT_TRUE(near(child.Position(), {1, 2, 3}));
  const std::uint64_t version = child.WorldVersion();
  EXPECT_TRUE(near(child.Position(), {1, 2, 3}));
  EXPECT_EQ(child.WorldVersion(), version) << "reading changes nothing";

  grand.SetPosition({10, 0, 0});
  // Checked before the position is read again, so the change two levels up has to show in the
  // version without a read to trigger it.
  EXPECT_NE(child.WorldVersion(), version);
  EXPECT_TRUE(near(child.Position(), {10, 2, 3}));
  (void)parent.Position();  // the parent fresh, the child stale: the next change must still reach it
  grand.SetEulerAngles({0, 90, 0});
  // A quarter turn about Y carries the offset (0, 2, 3) to (3, 2, 0); with grand at x = 10 that
  // makes (13, 2, 0).
  EXPECT_TRUE(near(child.Position(), {13, 2, 0}));
  EXPECT_TRUE(near(child.Forward(), {1, 0, 0}));
  parent.SetLocalScale({2, 2, 2});
  // The parent's scale doubles the child's offset from 3 to 6 but leaves the parent's own offset
  // of 2 alone: 10 + 6 = 16.
  EXPECT_TRUE(near(child.Position(), {16, 2, 0}));
  EXPECT_TRUE(near(child.LossyScale(), {2, 2, 2}));
  EXPECT_TRUE(near(child.InverseTransformPoint({16, 2, 0}), {0, 0, 0}));
  // With false the local position is kept and not the world one, so the child lands on its local
  // (0, 0, 3).
  child.SetParent(nullptr, false);
  EXPECT_TRUE(near(child.Position(), {0, 0, 3}));
}

TEST_F(FrameListTest, OnInHierarchyFollowsSwitchesAndParentChanges) {
  Object& parent = world.CreateObject("Parent");
  Object& child = world.CreateObject("Child", &parent);
  Object& other = world.CreateObject("Other");
  // The child's own switch is never touched in this test; each change in its state comes from what
  // is above it.
  parent.SetActive(false);
  EXPECT_FALSE(child.ActiveInHierarchy());
  child.SetParent(&other);
  EXPECT_TRUE(child.ActiveInHierarchy());
  other.SetActive(false);
  EXPECT_FALSE(child.ActiveInHierarchy());
  child.SetParent(nullptr);
  EXPECT_TRUE(child.ActiveInHierarchy());
  world.Destroy(child);
  world.Step(kFrame);
  // The child is a root by now, so its bare name would be its path if it were still there.
  EXPECT_EQ(world.FindByPath("Child"), nullptr);
}

}  // namespace
}  // namespace Waystrike::Testing
