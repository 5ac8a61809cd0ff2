// Sharing through the Java-like bridge: the intent calls a share makes are recorded with their
// action, type and extras, the message reaches the clipboard, and unknown calls are logged.
#include "engine/services/JavaBridge.hpp"

#include <gtest/gtest.h>

#include "engine/base/Log.hpp"
#include "engine/services/DesktopShareBackend.hpp"
#include "tests/support/TraceRecorder.hpp"

namespace Waystrike::Engine {
namespace {

// Drives the Java-like bridge by name, as a share would: classes are looked up, objects made and
// methods called with text arguments. The effect is then checked where it comes out: the desktop
// backend's list of started intents, the world's trace, the clipboard and the log. The fixture
// puts a vector in place of the clipboard, so a copied message can be compared. SetUp has to fetch
// the backend from this world's own bridge before a test can read what was started. Misused calls
// must leave an error line and start nothing.
class JavaBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests provoke errors on purpose, so these are kept off standard error. The switch is
    // static and outlives the fixture, which is why TearDown turns it on again.
    Log::SetStandardErrorEnabled(false);
    world.SetTraceSink(&trace);
    // The cast reaches the desktop-only calls, Started and SetClipboard. The fatal assert ends the
    // set-up before a null pointer could be used.
    desktop = dynamic_cast<DesktopShareBackend*>(&bridge().Backend());
    ASSERT_NE(desktop, nullptr);
    desktop->SetClipboard([this](std::string_view text) { clipboard.emplace_back(text); });
  }
  void TearDown() override { Log::SetStandardErrorEnabled(true); }

  JavaBridge& bridge() { return world.Extension<JavaBridge>(); }

  World world;
  Testing::TraceRecorder trace;
  LogCapture log;
  DesktopShareBackend* desktop = nullptr;
  std::vector<std::string> clipboard;
};

TEST_F(JavaBridgeTest, SharedTextIntentIsRecordedTracedAndCopied) {
  const JavaClass intentClass = bridge().FindClass("android.content.Intent");
  const JavaObject intent = bridge().NewObject("android.content.Intent");
  EXPECT_FALSE(intent.Call("setAction", intentClass.GetStatic("ACTION_SEND")).IsNull());
  intent.Call("setType", "text/plain");
  intent.Call("putExtra", intentClass.GetStatic("EXTRA_SUBJECT"), "Waystrike");
  intent.Call("putExtra", intentClass.GetStatic("EXTRA_TEXT"), "https://store.example/app");
  // Building the intent must have no effect by itself; only startActivity hands it to the backend.
  EXPECT_TRUE(desktop->Started().empty());
  bridge().CurrentActivity().Call("startActivity", intent);

  // Fatal, because the next line indexes the list.
  ASSERT_EQ(desktop->Started().size(), 1u);
  const Intent& started = desktop->Started()[0];
  EXPECT_EQ(started.action, "android.intent.action.SEND");
  EXPECT_EQ(started.type, "text/plain");
  EXPECT_EQ(started.Extra("android.intent.extra.SUBJECT"), "Waystrike");
  EXPECT_EQ(started.Extra("android.intent.extra.TEXT"), "https://store.example/app");
  // Only the EXTRA_TEXT value is copied, once and without the subject.
  EXPECT_EQ(clipboard, (std::vector<std::string>{"https://store.example/app"}));

  const auto traced = trace.Named("share intent");
  ASSERT_EQ(traced.size(), 1u);
  EXPECT_EQ(traced[0].Text("action"), "android.intent.action.SEND");
  EXPECT_EQ(traced[0].Text("type"), "text/plain");
  EXPECT_EQ(traced[0].Text("android.intent.extra.TEXT"), "https://store.example/app");
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(JavaBridgeTest, UnknownClassesFieldsAndMethodsAreLoggedAndStartNothing) {
  EXPECT_TRUE(bridge().NewObject("android.net.Uri").IsNull());
  EXPECT_EQ(bridge().FindClass("android.net.Uri").GetStatic("EMPTY"), "");
  EXPECT_EQ(bridge().FindClass("android.content.Intent").GetStatic("ACTION_VIEW"), "");
  const JavaObject intent = bridge().NewObject("android.content.Intent");
  // The number of arguments is part of what makes a call known: putExtra with a key but no value
  // fails like an unknown method.
  EXPECT_TRUE(intent.Call("putExtra", "only a key").IsNull());
  EXPECT_TRUE(intent.Call("setData", "https://example.com").IsNull());
  // Wrong arguments of two kinds, a text and a null object, followed by a call on a null object.
  // Each must be logged and survived.
  bridge().CurrentActivity().Call("startActivity", "not an intent");
  bridge().CurrentActivity().Call("startActivity", JavaObject());
  JavaObject().Call("setType", "text/plain");

  EXPECT_TRUE(desktop->Started().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Java class 'android.net.Uri' cannot be made"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Java class 'android.net.Uri' is not available"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'android.content.Intent' has no static field 'ACTION_VIEW'"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "android.content.Intent.putExtra with 1 argument(s)"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "android.content.Intent.setData"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "activity method 'startActivity' with 1 argument(s)"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Java method 'setType' called on a null object"));
}

TEST_F(JavaBridgeTest, PuttingAnExtraAgainReplacesIt) {
  const JavaObject intent = bridge().NewObject("android.content.Intent");
  intent.Call("putExtra", "k", "first");
  intent.Call("putExtra", "k", "second");
  bridge().CurrentActivity().Call("startActivity", intent);
  ASSERT_EQ(desktop->Started().size(), 1u);
  // The whole list is compared, so keeping both values, as {k, first} and {k, second}, would fail
  // as surely as keeping the wrong one.
  EXPECT_EQ(desktop->Started()[0].extras, (std::vector<std::pair<std::string, std::string>>{{"k", "second"}}));
  EXPECT_TRUE(clipboard.empty()) << "only a send intent carries a message";
}

}  // namespace
}  // namespace Waystrike::Engine
