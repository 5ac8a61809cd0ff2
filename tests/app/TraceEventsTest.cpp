// The trace as the run command writes it: objects named by their dump paths, clip stops,
// multi-touch changes and every message that a designer action sends.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/StateDump.hpp"
#include "app/TraceWriter.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/ClipPlayer.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/scene/NameKeys.hpp"
#include "engine/ui/Button.hpp"
#include "player/WSKPlayer.hpp"
#include "player/WSKWeapon.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;
using Json = App::Json;

/// Every object's keyed path against the dump's path for it.
void ExpectPathsAsInDumps(const World& world) {
  // ScenePaths is built anew from the world on each call, so the helper has to be called again
  // after the hierarchy changes. It sets two ways of naming an object against each other: the path
  // asked of one object and the path the dump gives it.
  App::ScenePaths paths(world);
  for (const auto& [object, path] : paths.Objects()) EXPECT_EQ(KeyedPath(*object), path);
}

TEST(TracePaths, KeyedPathsAreTheDumpsPathsAndFollowTheHierarchy) {
  World world;
  Object& grid = world.CreateObject("Grid");
  Object& first = world.CreateObject("Health", &grid);
  // The copies are named "Health(Clone)", so the original "Health" does not count among their
  // namesakes. The first copy has no key, the second gets [1] and the third, which is the last
  // child, gets [2].
  for (int i = 0; i < 3; ++i) world.Instantiate(first, &grid);
  Object& twin = world.CreateObject("Twin");
  world.CreateObject("Twin[1]");  // its own name takes the key a second "Twin" would get
  Object& secondTwin = world.CreateObject("Twin");
  world.CreateTemplate("Arrow");
  Object& last = *grid.Children().back();
  EXPECT_EQ(KeyedPath(last), "Grid/Health(Clone)[2]");
  // The second "Twin" would be [1], but another object is really named "Twin[1]", so the key moves
  // on to [2] and the paths stay distinct.
  EXPECT_EQ(KeyedPath(secondTwin), "Twin[2]");
  ExpectPathsAsInDumps(world);

  world.CreateObject("Health(Clone)", &grid);
  EXPECT_EQ(KeyedPath(*grid.Children().back()), "Grid/Health(Clone)[3]") << "an added sibling";
  // Child 0 is the original, so child 1 is the first copy. With it gone after the step, the object
  // held in last is the second of its name and drops from [2] to [1].
  world.Destroy(*grid.Children()[1]);
  world.Step(0.01f);
  EXPECT_EQ(KeyedPath(last), "Grid/Health(Clone)[1]") << "a removed sibling";
  // Once the first twin has another name, the second is the only "Twin" left and needs no key,
  // even though "Twin[1]" still exists.
  twin.SetName("Single");
  EXPECT_EQ(KeyedPath(secondTwin), "Twin") << "a renamed sibling";
  secondTwin.SetParent(&grid);
  EXPECT_EQ(KeyedPath(secondTwin), "Grid/Twin") << "a moved object";
  ExpectPathsAsInDumps(world);
}

class TraceEventsTest : public ::testing::Test {
 protected:
  // The body runs after the members are constructed, so the writer is ready when the world
  // receives its address.
  TraceEventsTest() { world.SetTraceSink(&writer); }
  // The writer is declared after the world and is therefore destroyed before it. Detaching it here
  // keeps the world from holding a pointer to a dead sink while it is torn down.
  ~TraceEventsTest() override { world.SetTraceSink(nullptr); }

  // Reads the whole trace again on each call, one JSON object per line, and returns the events of
  // one name in the order they were written. Frame and time are removed so that the expected
  // values need not state them.
  std::vector<Json> Events(const std::string& name) const {
    std::vector<Json> found;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
      Json event = Json::parse(line);
      event.erase("frame");
      event.erase("time");
      if (event["event"] == name) found.push_back(std::move(event));
    }
    return found;
  }

  // The order of these members matters: the writer is constructed with the world and the stream,
  // so both must be declared above it.
  World world;
  std::ostringstream out;
  App::TraceWriter writer{world, out};
};

TEST_F(TraceEventsTest, ClipsSoundsAndStatesNameTheirObjectByItsDumpPath) {
  Object& grid = world.CreateObject("Grid");
  // This first "Icon" exists only to give the next one a key, so the test can tell a keyed path
  // from a plain name. The first "Speaker" does the same.
  world.CreateObject("Icon", &grid);
  auto& clips = world.CreateObject("Icon", &grid).AddComponent<ClipPlayer>();
  clips.clip = std::make_shared<AnimationClip>();
  clips.clip->name = "Pulse";
  clips.clip->length = 1;
  world.CreateObject("Speaker");
  auto& source = world.CreateObject("Speaker").AddComponent<AudioSource>();

  clips.Play();
  clips.Stop();
  clips.Stop();
  source.PlayOneShot(AudioClip::Tone("beep", 440, 0.1f));
  EXPECT_EQ(Events("clip played"),
            std::vector<Json>{Json::parse(R"({ "event": "clip played", "object": "Grid/Icon[1]", "clip": "Pulse" })")});
  EXPECT_EQ(Events("clip stopped"), std::vector<Json>{Json::parse(
                                        R"({ "event": "clip stopped", "object": "Grid/Icon[1]", "clip": "Pulse" })")})
      << "a stop of a clip that is not playing is no event";
  // The size is asserted first because indexing an empty vector is undefined. Only the source is
  // compared, which leaves the event free to carry other details.
  ASSERT_EQ(Events("sound played").size(), 1u);
  EXPECT_EQ(Events("sound played")[0]["source"], "Speaker[1]");
}

TEST_F(TraceEventsTest, TheMultiTouchSwitchIsTracedWhenItChanges) {
  Input& input = world.GetInput();
  input.SetMultiTouchEnabled(false);
  // Repeating the current value must add nothing: three calls give two events, one for false and
  // one for true.
  input.SetMultiTouchEnabled(false);
  input.SetMultiTouchEnabled(true);
  const std::vector<Json> expected = {Json::parse(R"({ "event": "multi-touch set", "enabled": false })"),
                                      Json::parse(R"({ "event": "multi-touch set", "enabled": true })")};
  EXPECT_EQ(Events("multi-touch set"), expected);
}

TEST_F(TraceEventsTest, EveryMessageOfADesignerActionIsTracedBeforeItIsSent) {
  // An earlier object of the same name makes the target's path "Player[1]" in the expected events.
  world.CreateObject("Player");
  Object& player = world.CreateObject("Player");
  player.AddComponent<WSKPlayer>();
  Object& weapons = world.CreateObject("Weapons");
  Object& rifle = world.CreateObject("Rifle", &weapons);
  rifle.AddComponent<WSKWeapon>();
  auto& button = world.CreateObject("Button").AddComponent<Button>();
  Action score;
  score.target = &player;
  score.call = "ChangeScore";
  score.argument.kind = ArgumentKind::Int;
  score.argument.intValue = 5;
  Action pickup = score;
  pickup.call = "PickupWeapon";
  // The copy still holds the intValue 5 of the score action. The kind decides which argument is
  // used, so the trace shows the rifle's path and not 5.
  pickup.argument.kind = ArgumentKind::Object;
  pickup.argument.object = &rifle;
  Action nowhere = score;
  nowhere.call = "Jump";
  // Clearing the argument copied from the score action is what leaves "arg" out of the traced
  // event.
  nowhere.argument = {};
  button.onClick = {score, pickup, nowhere};
  auto& animator = player.AddComponent<Animator>();
  // The animation event holds its argument as the text "7", but the message carries a number: the
  // trace shows 7 unquoted and the score rises by it.
  animator.states = {{"Cheer", 1, false, {{0, "ChangeScore", "7"}}}};

  button.Click();
  animator.Play("Cheer");
  world.Step(0.1f);
  const std::vector<Json> expected = {
      Json::parse(R"({ "event": "action sent", "target": "Player[1]", "call": "ChangeScore", "arg": 5 })"),
      Json::parse(
          R"({ "event": "action sent", "target": "Player[1]", "call": "PickupWeapon", "arg": "Weapons/Rifle" })"),
      Json::parse(R"({ "event": "action sent", "target": "Player[1]", "call": "Jump" })"),
      Json::parse(R"({ "event": "action sent", "target": "Player[1]", "call": "ChangeScore", "arg": 7 })")};
  // The whole list is compared, so order counts: the button's three messages in the order of
  // onClick, then the animator's. "Jump" appears although nothing receives it.
  EXPECT_EQ(Events("action sent"), expected);
  // 5 from the button and 7 from the animation make 12, so each message also reached the player
  // once, besides being traced.
  EXPECT_EQ(player.GetComponent<WSKPlayer>()->score, 12);
  const std::vector<Json> logged = Events("log line");
  auto mentionsJump = [](const Json& line) {
    return line["text"].get<std::string>().find("\"Jump\"") != std::string::npos;
  };
  EXPECT_TRUE(std::any_of(logged.begin(), logged.end(), mentionsJump))
      << "the call without a receiver is also logged";
}

}  // namespace
}  // namespace Waystrike::Testing
