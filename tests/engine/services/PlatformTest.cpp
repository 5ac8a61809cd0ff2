// Web addresses: only http(s) without control characters reach the handler, which runs as its
// own program with the address as its one argument; quit and the mobile flag.
#include "engine/services/Platform.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/base/Log.hpp"
#include "tests/support/TestFolder.hpp"
#include "tests/support/TraceRecorder.hpp"
#include "tests/support/WebBuild.hpp"

namespace Waystrike::Engine {
namespace {

namespace fs = std::filesystem;

// Checks how web addresses are opened by putting a small shell script in the handler's place. The
// script writes the arguments it got to a file in a scratch folder and ends with a chosen exit
// code. OpenUrl returns while the script may still be running, so a test that reads the file or
// the exit-code warning calls WaitForHandlers first. Refused addresses are proved by what is
// absent: no running handler, no trace event and no file. The remaining tests cover the default
// handler, the browser build, quitting and the mobile flag.
class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetStandardErrorEnabled(false);
    world.SetTraceSink(&trace);
    handler = folder / "handler";
    WriteHandler("0");
    platform().SetUrlHandler(handler.string());
  }
  void TearDown() override { Log::SetStandardErrorEnabled(true); }

  /// A handler that writes its argument count and each argument on a line, then exits with `code`.
  void WriteHandler(const std::string& code) {
    // printf repeats its format for each argument, so one address gives two lines, "1" and the
    // address. The temporary stream closes at the end of the statement, which puts the whole
    // script on disk before it can be started.
    std::ofstream(handler) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << (folder / "argv").string()
                           << "'\nexit " << code << "\n";
    // A newly written file is not executable, and the handler is started as a program.
    fs::permissions(handler, fs::perms::owner_all);
  }
  Platform& platform() { return world.Extension<Platform>(); }
  /// Steps frames until every handler has ended (at most a few seconds).
  void WaitForHandlers() {
    // The deadline keeps a hung handler from blocking the test run, and the steady clock ignores
    // changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (platform().RunningHandlers() > 0 && std::chrono::steady_clock::now() < deadline) {
      world.Step(1.0f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A fatal failure here leaves only this helper; the calling test goes on to its own checks.
    ASSERT_EQ(platform().RunningHandlers(), 0u);
  }
  std::vector<std::string> HandlerArguments() const {
    // If the handler never ran, the file is missing, the first read fails and the list stays
    // empty.
    std::ifstream in(folder / "argv");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  World world;
  Testing::TraceRecorder trace;
  LogCapture log;
  Testing::TestFolder scratch{"platform"};
  // Members are initialised in the order they are declared, so the scratch folder must stay above
  // this line.
  fs::path folder = scratch.Path();
  fs::path handler;
};

TEST_F(PlatformTest, OnlyHttpAndHttpsAddressesWithoutControlCharactersAreOpened) {
  // The entries fail for different reasons, among them a foreign scheme, a line break, nothing
  // after the scheme, a leading space, the delete character, and a scheme that merely begins with
  // "http".
  const std::string refused[] = {
      "file:///etc/passwd", "javascript:alert(1)", "", "https://example.com/\nrm -rf ~",
      "http://",           " https://example.com", "ftp://example.com", "https://example.com/\x7f",
      "httpsx://example.com",
  };
  int errors = 0;
  for (const std::string& address : refused) {
    SCOPED_TRACE(address);
    EXPECT_FALSE(platform().OpenUrl(address));
    // Counting up with the loop demands exactly one error for each address: one after the first,
    // two after the second, and so on.
    EXPECT_EQ(log.Count(LogLevel::Error), ++errors);
  }
  // The line break has code 10, so the log shows it as \x0a and the message stays on one line.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "web address 'https://example.com/\\x0arm -rf ~' refused"))
      << "the refused address is named, its control characters escaped";
  EXPECT_EQ(platform().RunningHandlers(), 0u);
  EXPECT_TRUE(trace.Named("web address opened").empty());
  EXPECT_FALSE(fs::exists(folder / "argv"));

  // The static check is asked directly, so no handler is started. The last address shows that the
  // scheme may be in capitals.
  for (const char* accepted : {"http://example.com", "https://example.com/a?b=c", "HTTPS://EXAMPLE.COM/"}) {
    EXPECT_TRUE(Platform::IsOpenableUrl(accepted)) << accepted;
  }
}

TEST_F(PlatformTest, HandlerGetsTheAddressAsItsOneArgumentWithoutAShell) {
  WAYSTRIKE_SKIP_ON_WEB("programs");
  // Full of characters a shell would act on: spaces, $( ), backquotes, semicolon, ampersand,
  // quotes and a bar. Had a shell seen it, the touch command would have left a file named "pwned"
  // in the working directory, which is looked for below.
  const std::string address = "https://example.com/a b?x=$(touch pwned);y=`id`&z='q'|w";
  ASSERT_TRUE(platform().OpenUrl(address));
  WaitForHandlers();
  EXPECT_EQ(HandlerArguments(), (std::vector<std::string>{"1", address}));
  EXPECT_FALSE(fs::exists("pwned"));
  const auto opened = trace.Named("web address opened");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].Text("url"), address);
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(PlatformTest, HandlerThatCannotStartOrFailsIsReported) {
  WAYSTRIKE_SKIP_ON_WEB("programs");
  platform().SetUrlHandler((folder / "no-such-handler").string());
  // A program that cannot be started is known at once, so OpenUrl itself returns false. The exit
  // code 3 further down is known only after the script ends, so that call returns true and the
  // warning comes later.
  EXPECT_FALSE(platform().OpenUrl("https://example.com"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "handler '" + (folder / "no-such-handler").string() + "' did not start"));

  WriteHandler("3");
  platform().SetUrlHandler(handler.string());
  EXPECT_TRUE(platform().OpenUrl("https://example.com/x"));
  WaitForHandlers();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "failed to open web address 'https://example.com/x' (exit code 3)"));
}

TEST_F(PlatformTest, WithoutAHandlerAddressesAreTracedButNotOpened) {
  platform().SetUrlHandler("");
  EXPECT_TRUE(platform().OpenUrl("https://example.com"));
  EXPECT_EQ(platform().RunningHandlers(), 0u);
  EXPECT_EQ(trace.Named("web address opened").size(), 1u);
}

TEST_F(PlatformTest, EnvironmentNamesTheDefaultHandler) {
#ifdef __EMSCRIPTEN__
  EXPECT_EQ(Platform(world).UrlHandler(), "window.open");
#else
  // A new Platform is made because SetUp has already given the world's own one a handler.
  EXPECT_EQ(Platform(world).UrlHandler(), "xdg-open");
#endif
  ::setenv("WAYSTRIKE_URL_HANDLER", handler.c_str(), 1);
  // The variable is read during construction: it is unset on the next line, yet the handler is
  // still there afterwards. Unsetting it also keeps the process-wide environment clean for the
  // tests that follow.
  Platform fromEnvironment(world);
  ::unsetenv("WAYSTRIKE_URL_HANDLER");
  EXPECT_EQ(fromEnvironment.UrlHandler(), handler.string());
}

#ifdef __EMSCRIPTEN__
// The browser is the one handler: any other is refused as unable to start, and under node
// (no window) an address is checked and traced.
TEST_F(PlatformTest, OnTheWebOnlyTheBrowserOpensAddresses) {
  // SetUp left the script as the handler, which is what gets refused here.
  EXPECT_FALSE(platform().OpenUrl("https://example.com"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "handler '" + handler.string() + "' did not start"));
  platform().SetUrlHandler("window.open");
  EXPECT_TRUE(platform().OpenUrl("https://example.com/x"));
  EXPECT_EQ(platform().RunningHandlers(), 0u);
  // Both web addresses so far are counted, so the one whose handler did not start was traced as
  // well.
  EXPECT_EQ(trace.Named("web address opened").size(), 2u);
  EXPECT_FALSE(platform().OpenUrl("javascript:alert(1)"));
}
#endif

TEST_F(PlatformTest, QuitEndsTheLoopAndIsTracedOnce) {
  platform().Quit();
  // The request is visible at once, without stepping a frame.
  EXPECT_TRUE(world.QuitRequested());
  EXPECT_EQ(trace.Named("quit").size(), 1u);
}

TEST_F(PlatformTest, MobileIsOffUntilSwitchedOn) {
  EXPECT_FALSE(platform().IsMobile());
  platform().SetMobile(true);
  EXPECT_TRUE(platform().IsMobile());
}

}  // namespace
}  // namespace Waystrike::Engine
