// The engine's hook order on load, copy, switch off/on and destroy; weak references; copies.
#include <gtest/gtest.h>

#include "engine/base/Log.hpp"
#include "engine/scene/World.hpp"
#include "tests/support/HookJournal.hpp"

namespace Waystrike::Testing {
namespace {

using Lines = std::vector<std::string>;
constexpr float kFrame = 1.0f / 60.0f;

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { Journal().clear(); }

  Object& Make(std::string name, Object* parent = nullptr) {
    Object& object = world.CreateObject(std::move(name), parent);
    object.AddComponent<HookRecorder>();
    return object;
  }

  // Empties the journal as it reads it, so each check sees only what happened since the one
  // before. Calling it without using the result throws away lines a test does not care about.
  Lines Take() {
    Lines lines = Journal();
    Journal().clear();
    return lines;
  }

  World world;
};

TEST_F(LifecycleTest, LoadedSceneRunsCreatedAndOnInFileOrderThenStartAndFrame) {
  world.RegisterScene("Level", [this](World& w) {
    Object& a = Make("A");
    Make("A1", &a);
    // The expected order goes down into A's child before it reaches B, and each object gets both
    // hooks before the next one gets its first.
    Make("B");
    EXPECT_TRUE(Journal().empty()) << "no hook may run while the scene is being built";
    (void)w;
  });
  // The created and on hooks have run by the time the load returns. The start hooks wait for the
  // first step, where all of them come before any per-frame hook.
  ASSERT_TRUE(world.LoadSceneNow("Level"));
  EXPECT_EQ(Take(), (Lines{"A created", "A on", "A1 created", "A1 on", "B created", "B on"}));
  world.Step(kFrame);
  EXPECT_EQ(Take(), (Lines{"A start", "A1 start", "B start", "A frame", "A1 frame", "B frame"}));
  world.Step(kFrame);
  EXPECT_EQ(Take(), (Lines{"A frame", "A1 frame", "B frame"}));
}

TEST_F(LifecycleTest, ObjectThatStaysOffIsNeverCreated) {
  world.RegisterScene("Level", [this](World&) {
    Object& hidden = Make("Hidden");
    // Switched off while the scene is still being built, before any hook could run, so the object
    // misses its created hook as well.
    hidden.SetActive(false);
  });
  world.LoadSceneNow("Level");
  world.Step(kFrame);
  EXPECT_TRUE(Take().empty());
  // FindByPath also finds objects that are off. Switching on runs the created and on hooks inside
  // SetActive, while start waits for the next step.
  world.FindByPath("Hidden")->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"Hidden created", "Hidden on"}));
  world.Step(kFrame);
  EXPECT_EQ(Take(), (Lines{"Hidden start", "Hidden frame"}));
}

TEST_F(LifecycleTest, SwitchingOffAndOnReachesDescendantsParentFirstWithoutCreatingAgain) {
  Object& a = Make("A");
  Object& child = Make("C", &a);
  Make("D", &child);
  world.Step(kFrame);
  // Drops the lines from making and starting the objects.
  Take();
  a.SetActive(false);
  EXPECT_EQ(Take(), (Lines{"A off", "C off", "D off"}));
  world.Step(kFrame);
  EXPECT_TRUE(Take().empty()) << "switched-off objects get no per-frame calls";
  a.SetActive(true);
  EXPECT_EQ(Take(), (Lines{"A on", "C on", "D on"}));
  // A child switched off on its own stays off when its parent comes back.
  child.SetActive(false);
  // Drops the off lines of C and D, so that the next check is about A alone.
  Take();
  a.SetActive(false);
  a.SetActive(true);
  EXPECT_EQ(Take(), (Lines{"A off", "A on"}));
}

TEST_F(LifecycleTest, CreatedHookThatSwitchesItsOwnObjectOffLeavesItHiddenUntilSwitchedOn) {
  world.RegisterScene("Level", [this](World&) {
    Object& enemy = Make("Enemy");
    // Set during the build, in time for the created hook that will read it.
    enemy.GetComponent<HookRecorder>()->switchOffWhenCreated = true;
    Make("Part", &enemy);
    Make("After");
  });
  world.LoadSceneNow("Level");
  // Enemy went off inside its created hook, so it never gets its on hook, and Part below it is not
  // created at all.
  EXPECT_EQ(Take(), (Lines{"Enemy created", "After created", "After on"}));
  Object& enemy = *world.FindByPath("Enemy");
  EXPECT_FALSE(enemy.ActiveSelf());
  world.Step(kFrame);
  EXPECT_EQ(Take(), (Lines{"After start", "After frame"}));
  enemy.SetActive(true);
  // Enemy was created at load and gets only the on hook now. Part is reached for the first time
  // and gets both.
  EXPECT_EQ(Take(), (Lines{"Enemy on", "Part created", "Part on"}));
  world.Step(kFrame);
  // Per-frame order is creation order, and the enemy's component was created first, at load.
  EXPECT_EQ(Take(), (Lines{"Enemy start", "Part start", "Enemy frame", "After frame", "Part frame"}));
}

TEST_F(LifecycleTest, DestroyRunsSwitchedOffHooksAtEndOfFrameAndReferencesReadUnset) {
  Object& a = Make("A");
  Object& child = Make("C", &a);
  Ref<Object> toA(&a);
  // The child is never destroyed by name; its reference must read unset because it goes with its
  // parent.
  Ref<HookRecorder> toChild(child.GetComponent<HookRecorder>());
  world.Step(kFrame);
  Take();
  world.Destroy(a);
  EXPECT_TRUE(toA) << "the object stays until the end of the frame";
  world.Step(kFrame);
  // Both objects still get their per-frame hooks in the frame they leave. The off hooks follow at
  // its end, parent first.
  EXPECT_EQ(Take(), (Lines{"A frame", "C frame", "A off", "C off"}));
  EXPECT_FALSE(toA);
  EXPECT_FALSE(toChild);
  EXPECT_EQ(toChild.Get(), nullptr);
  EXPECT_TRUE(world.Roots().empty());
}

TEST_F(LifecycleTest, AccessThroughAnUnsetOrStaleReferenceIsAssertedInDebugBuilds) {
#ifdef NDEBUG
  GTEST_SKIP() << "the access assertion is compiled into debug builds only";
#endif
  // In this style GoogleTest starts the test program anew for each death check and runs the test
  // from its top, instead of going on from a bare fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Object& doomed = Make("Doomed");
  const Ref<HookRecorder> stale(doomed.GetComponent<HookRecorder>());
  const Ref<Object> unset;
  world.Destroy(doomed);
  world.Step(kFrame);
  EXPECT_EQ(stale.Get(), nullptr) << "Get stays the checked way";
  // operator-> is called by name so that the access itself is tested, without touching a member of
  // the component.
  EXPECT_DEATH_IF_SUPPORTED((void)stale.operator->(), "unset or stale Ref");
  EXPECT_DEATH_IF_SUPPORTED((void)&*unset, "unset or stale Ref");
}

TEST_F(LifecycleTest, DelayedDestroyUsesScaledTime) {
  Object& a = Make("A");
  Ref<Object> ref(&a);
  world.Destroy(a, 0.5f);
  // The loop runs 29 frames, about 0.483 s, just short of the 0.5 s asked for.
  for (int frame = 1; frame < 30; ++frame) world.Step(kFrame);
  EXPECT_TRUE(ref);
  world.GetTime().SetTimeScale(0);
  // At a time scale of 0 these 100 frames add nothing to the scaled time.
  for (int frame = 0; frame < 100; ++frame) world.Step(kFrame);
  EXPECT_TRUE(ref) << "paused time must not run the delay down";
  world.GetTime().SetTimeScale(1);
  // The 30th frame that counts brings the scaled time to 0.5 s.
  world.Step(kFrame);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DelayedDestroysDueInOneFrameGoInTheOrderAskedAndLaterOnesWait) {
  Object& a = Make("A");
  Object& b = Make("B");
  Object& c = Make("C");
  Object& d = Make("D");
  world.Step(kFrame);
  // Delays run from the time of the call, after one frame has already gone by. The calls come in
  // the order A, B, D, C, while the due times run B, C, A, D.
  world.Destroy(a, 0.2f);
  world.Destroy(b, 0.1f);  // due sooner than A, asked for later
  world.Destroy(d, 0.5f);
  world.Destroy(c, 0.15f);
  world.Destroy(b, 0.12f);  // asked twice: goes once
  Take();
  // One long frame covers the delays of A, B and C but not the 0.5 s of D.
  world.Step(0.25f);
  Lines offs;
  for (const std::string& line : Take()) {
    // Keeps only the off lines, since the same frame also writes per-frame lines for all four
    // objects.
    if (line.ends_with(" off")) offs.push_back(line);
  }
  EXPECT_EQ(offs, (Lines{"A off", "B off", "C off"}));
  // 0.25 + 0.2 makes 0.45 s, so D still runs. The 0.1 s after that takes it past 0.5 s, and it
  // goes at the end of that frame.
  world.Step(0.2f);
  EXPECT_EQ(Take(), (Lines{"D frame"}));
  world.Step(0.1f);
  EXPECT_EQ(Take(), (Lines{"D frame", "D off"}));
}

TEST_F(LifecycleTest, CopyRemapsInnerReferencesKeepsOuterOnesAndRunsHooksInsideTheCall) {
  Object& outside = world.CreateObject("Outside");
  Object& source = world.CreateTemplate("Arrow");
  Object& tip = world.CreateStagedObject("Tip", &source);
  auto& root = source.AddComponent<HookRecorder>();
  auto& tipRecorder = tip.AddComponent<HookRecorder>();
  // The references cover each case: to an object and a component inside the copied tree, a list
  // that mixes inside and outside, and one from the child to the outside.
  root.target = &tip;
  root.peer = &tipRecorder;
  root.targets = {Ref<Object>(&tip), Ref<Object>(&outside)};
  tipRecorder.target = &outside;
  EXPECT_TRUE(Take().empty()) << "templates never get hooks";

  Object& copy = world.Instantiate(source, Vector3(1, 2, 3), Math::Identity());
  // All the hooks have run before Instantiate returns, root first.
  EXPECT_EQ(Take(), (Lines{"Arrow(Clone) created", "Arrow(Clone) on", "Tip created", "Tip on"}));
  Object* copiedTip = copy.FindChild("Tip");
  // Asserted, because the checks below dereference the copied tip.
  ASSERT_NE(copiedTip, nullptr);
  auto* copiedRoot = copy.GetComponent<HookRecorder>();
  EXPECT_EQ(copiedRoot->target.Get(), copiedTip);
  EXPECT_EQ(copiedRoot->peer.Get(), copiedTip->GetComponent<HookRecorder>());
  EXPECT_EQ(copiedRoot->targets[0].Get(), copiedTip);
  EXPECT_EQ(copiedRoot->targets[1].Get(), &outside);
  EXPECT_EQ(copiedTip->GetComponent<HookRecorder>()->target.Get(), &outside);
  EXPECT_EQ(root.target.Get(), &tip) << "the original keeps its own references";
  EXPECT_EQ(copy.Position(), Vector3(1, 2, 3));
  EXPECT_EQ(copiedTip->Name(), "Tip") << "only the root gets the suffix";
}

TEST_F(LifecycleTest, CopyUnderTheOriginalOrItsChildCopiesTheTreeOnce) {
  Object& a = Make("A");
  Object& child = Make("C", &a);
  Object& copy = world.Instantiate(a, &a);
  EXPECT_EQ(copy.Parent(), &a);
  ASSERT_EQ(copy.Children().size(), 1u);
  // The copy of C is empty: the new copy hangs under A, but it is not swept up in its own copying.
  EXPECT_TRUE(copy.Children()[0]->Children().empty());
  // A now holds C and the first copy, so this copy gets two children. It is placed under C, which
  // lies inside the tree being copied.
  Object& deeper = world.Instantiate(a, &child);
  EXPECT_EQ(deeper.Parent(), &child);
  ASSERT_EQ(deeper.Children().size(), 2u) << "the original had C and the first copy";
  // Child 0 is the copy of C. C had no children when the copy was asked for, so its copy has none
  // either, although the new copy ends up under C.
  EXPECT_EQ(deeper.Children()[0]->Children().size(), 0u) << "the copy never copies itself";
}

/// Copies its prefab under its own object when created, as spawners and effects do.
class CopyOnCreate : public Component {
  WAYSTRIKE_COMPONENT(CopyOnCreate, Component);

 public:
  Ref<Object> prefab;
  void OnCreated() override {
    // Instantiate is called from inside a created hook, so its own hooks run nested in the one
    // still under way. Without a prefab the hook does nothing.
    if (prefab) GetWorld().Instantiate(*prefab, &GetObject());
  }
};
void CopyOnCreate::Describe(TypeBuilder<CopyOnCreate>& type) { type.WAYSTRIKE_FIELD(prefab); }
WAYSTRIKE_REGISTER(CopyOnCreate)

TEST_F(LifecycleTest, ACopyMadeByAHookWhileASceneIsBuiltRunsItsHooksInsideTheCopyCall) {
  Object& prefab = world.CreateTemplate("Spark");
  prefab.AddComponent<HookRecorder>();
  world.RegisterScene("Level", [&prefab](World& w) {
    // Built and published inside the build, as level files are.
    Object& spawner = w.CreateStagedObject("Spawner");
    // The spawner is staged, so its created hook has not run yet and the prefab can still be set.
    // Publish is what runs the hook.
    spawner.AddComponent<CopyOnCreate>().prefab = &prefab;
    w.Publish(spawner);
    // The copy's lines are there as soon as Publish returns, while the build function is still
    // running. The spawner has no recorder and adds no lines of its own.
    EXPECT_EQ(Journal(), (Lines{"Spark(Clone) created", "Spark(Clone) on"}));
  });
  ASSERT_TRUE(world.LoadSceneNow("Level"));
  world.Step(kFrame);
  // The load must not run the copy's created and on hooks a second time when the build ends.
  EXPECT_EQ(Take(), (Lines{"Spark(Clone) created", "Spark(Clone) on", "Spark(Clone) start", "Spark(Clone) frame"}));
}

TEST_F(LifecycleTest, CopyOfASwitchedOffTemplateStaysOffAndUncreated) {
  Object& source = world.CreateTemplate("Icon");
  source.AddComponent<HookRecorder>();
  // The copy takes over the switch of the template's root, so an active parent such as Grid does
  // not bring it to life.
  source.SetActive(false);
  Object& copy = world.Instantiate(source, &world.CreateObject("Grid"));
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(copy.Parent()->Name(), "Grid");
  copy.SetActive(true);
  EXPECT_EQ(Take(), (Lines{"Icon(Clone) created", "Icon(Clone) on"}));
}

TEST_F(LifecycleTest, SceneLoadDiscardsAllButKeptObjectsAndClassWideReferencesReadUnset) {
  // Being static, it needs no capture in the build function below, and it stays around when the
  // object it points to is discarded.
  static Ref<HookRecorder> shared;  // as a class-wide reference of a game component
  world.RegisterScene("One", [this](World&) { shared = Make("Controller").GetComponent<HookRecorder>(); });
  world.RegisterScene("Two", [this](World&) { Make("Other"); });
  world.LoadSceneNow("One");
  Object& music = Make("Music");
  world.KeepAcrossLoads(music);
  EXPECT_TRUE(shared);
  Take();
  // LoadScene only asks for the change; the step that follows carries it out.
  world.LoadScene("Two");
  world.Step(kFrame);
  EXPECT_FALSE(shared);
  EXPECT_EQ(world.ActiveSceneName(), "Two");
  ASSERT_EQ(world.Roots().size(), 2u);
  // Kept objects come ahead of those the new scene creates.
  EXPECT_EQ(world.Roots()[0]->Name(), "Music");
  EXPECT_EQ(world.Roots()[1]->Name(), "Other");
  const Lines lines = Take();
  // Only this one line is looked for, since the step also writes the hooks of Music and Other.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Controller off"), lines.end());
}

/// Acts while a scene unloads: destroys a kept object and leaves an effect behind.
class UnloadActor : public Component {
  WAYSTRIKE_COMPONENT(UnloadActor, Component);

 public:
  Ref<Object> victim;
  void OnSwitchedOff() override {
    // The victim may be an object kept across loads, so the destroy has to hold even though the
    // unload itself spares that object.
    if (victim) GetWorld().Destroy(*victim);
    // Adds an object while the old scene is being taken down, when the set of objects to discard
    // is already being worked through.
    GetWorld().CreateObject("Leftover").AddComponent<HookRecorder>();
  }
};
void UnloadActor::Describe(TypeBuilder<UnloadActor>& type) { type.WAYSTRIKE_FIELD(victim); }
WAYSTRIKE_REGISTER(UnloadActor)

TEST_F(LifecycleTest, HooksRunDuringAnUnloadCanDestroyKeptObjectsAndTheirLeftoversGoWithTheScene) {
  Object& kept = Make("Kept");
  world.KeepAcrossLoads(kept);
  // The victim is set during the build, so the reference is in place long before the actor is
  // switched off by the unload.
  world.RegisterScene("One", [&kept](World& w) { w.CreateObject("Actor").AddComponent<UnloadActor>().victim = &kept; });
  world.RegisterScene("Two", [](World&) {});
  world.LoadSceneNow("One");
  Ref<Object> keptRef(&kept);
  world.LoadScene("Two");
  world.Step(kFrame);
  EXPECT_FALSE(keptRef) << "the destroy asked for during the unload holds";
  EXPECT_TRUE(world.Roots().empty()) << "an object made by an unload hook leaves with the old scene";
  Take();
  // One more frame shows that the leftover is really gone: a survivor would write its start and
  // per-frame lines here.
  world.Step(kFrame);
  EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, BadOrUnknownSceneNameIsLoggedAndTheSceneStays) {
  LogCapture log;
  world.RegisterScene("One", [this](World&) { Make("Keep"); });
  world.LoadSceneNow("One");
  // The path-like name is refused for what it is, with a message of its own. "Missing" is an
  // acceptable name that no scene was registered under.
  world.LoadScene("../etc/passwd");
  world.LoadScene("Missing");
  world.Step(kFrame);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "\"../etc/passwd\" refused"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "scene \"Missing\" cannot be loaded"));
  EXPECT_EQ(world.ActiveSceneName(), "One");
  EXPECT_NE(world.FindByPath("Keep"), nullptr);
}

TEST_F(LifecycleTest, FindSkipsSwitchedOffObjectsButChildLookupDoesNot) {
  Object& canvas = world.CreateObject("Canvas");
  Object& screen = world.CreateObject("EndScreen", &canvas);
  Object& label = world.CreateObject("Text", &screen);
  label.SetTag("Score");
  label.AddComponent<HookRecorder>();
  // The label's own switch stays on; it is off only through its parent. Searches over the world go
  // by that combined state, while a path from an object ignores it.
  screen.SetActive(false);
  EXPECT_EQ(canvas.FindChild("EndScreen/Text"), &label);
  EXPECT_EQ(world.FindWithTag("Score"), nullptr);
  EXPECT_EQ(world.FindFirst<HookRecorder>(), nullptr);
  screen.SetActive(true);
  EXPECT_EQ(world.FindWithTag("Score"), &label);
  EXPECT_EQ(world.FindFirst<HookRecorder>(), label.GetComponent<HookRecorder>());
  EXPECT_EQ(canvas.FindChild("EndScreen/Missing"), nullptr);
}

TEST_F(LifecycleTest, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
  Object& parent = world.CreateObject("Parent");
  parent.SetPosition({10, 0, 0});
  parent.SetEulerAngles({0, 90, 0});
  Object& child = world.CreateObject("Child");
  child.SetPosition({10, 0, 5});
  child.SetParent(&parent, true);
  EXPECT_NEAR(glm::distance(child.Position(), Vector3(10, 0, 5)), 0, 1e-4);
  // The child lies 5 along world +Z from the parent. The parent's yaw of 90 turns its own +Z to
  // world +X, so world +Z is its local -X.
  EXPECT_NEAR(glm::distance(child.LocalPosition(), Vector3(-5, 0, 0)), 0, 1e-4);
  Object& other = world.CreateObject("Other");
  other.SetLocalPosition({0, 0, 1});
  other.SetParent(&parent, false);
  EXPECT_NEAR(glm::distance(other.Position(), Vector3(11, 0, 0)), 0, 1e-4) << "forward of a yaw of 90 is +X";
  LogCapture log;
  // The child already hangs under parent, so this would close a loop. The call is refused with one
  // error and parent stays a root.
  parent.SetParent(&child);
  EXPECT_EQ(parent.Parent(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace Waystrike::Testing
