// Stored settings: atomic writes, reading back, damaged files and failed writes.
#include "engine/settings/Settings.hpp"

#include <gtest/gtest.h>

#include "engine/files/FileBytes.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

#include "engine/base/Log.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/TestFolder.hpp"
#include "tests/support/WebBuild.hpp"

namespace Waystrike::Engine {
namespace {

namespace fs = std::filesystem;

// Runs Settings against real files in a test folder and checks the values, the folder's contents
// and the captured log. A typical test prepares the path, constructs a Settings, which reads the
// file at once, then calls SetFloat and Flush and constructs another Settings to see what was
// stored. Two parameterised suites build on this fixture: damaged files, which are moved aside so
// that the path can be used again, and unusable paths, which stay as they are while values live in
// memory. The last fixture tests cover links, several writers, and writes that fail and are tried
// again.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Many tests provoke warnings and errors on purpose, which would clutter the test output. The
    // switch is static and would outlast the test, so TearDown turns it back on.
    Log::SetStandardErrorEnabled(false);
  }
  void TearDown() override { Log::SetStandardErrorEnabled(true); }

  // The stream is a temporary: the file is closed when the statement ends, before a Settings opens
  // it. Binary mode keeps the bytes as given.
  static void WriteText(const fs::path& path, std::string_view text) { std::ofstream(path, std::ios::binary) << text; }
  static std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Directory iteration has no fixed order, so the names are sorted. Comparing the whole list also
  // catches stray lock, temporary or damaged files.
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Members are initialised in the order they are declared: folder_ is taken from folder and file_
  // from folder_, so these three must keep their order.
  Testing::TestFolder folder{"settings"};
  fs::path folder_ = folder.Path();
  fs::path file_ = folder_ / "settings.json";
  LogCapture log_;
};

TEST_F(SettingsTest, AMissingFileIsEmptyAndNotCreatedUntilSomethingChanges) {
  Settings settings(file_);
  EXPECT_FALSE(settings.HasKey("MusicVolume"));
  EXPECT_EQ(settings.GetFloat("MusicVolume", 0.25f), 0.25f);
  // Reading with a default does not count as a change, so this flush has nothing to store and
  // creates no file.
  settings.Flush();
  EXPECT_FALSE(fs::exists(file_));
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(SettingsTest, FlushWritesAtomicallyAndAReloadReadsTheValuesBack) {
  // Values that strain the way from float to text and back: 0.1 and 1/3 have no exact binary form,
  // 3.4e38 is close to the largest float and 1e-38 lies below the smallest normal one. The quotes
  // in the last key need escaping in JSON.
  const std::vector<std::pair<std::string, float>> values = {
      {"MusicVolume", 0.5f}, {"SoundVolume", 0.1f}, {"Third", 1.0f / 3.0f}, {"Big", 3.4e38f},
      {"Tiny", 1e-38f},      {"Negative", -7.25f},  {"with \"quotes\" / slash", 2}};
  {
    Settings settings(file_);
    for (const auto& [key, value] : values) settings.SetFloat(key, value);
    settings.Flush();
  }
  // Only the settings file and the writers' lock: the temporary file was renamed over it.
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"settings.json", "settings.json.lock"}));
  EXPECT_NE(ReadText(file_).find("\"SoundVolume\": 0.1"), std::string::npos) << ReadText(file_);

  const Settings reloaded(file_);
  // The comparison is exact. The default of -1 is none of the stored values, so a lost key cannot
  // pass for a stored one.
  for (const auto& [key, value] : values) EXPECT_EQ(reloaded.GetFloat(key, -1), value) << key;
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(SettingsTest, WritesOnlyAfterAChangeAndReportsEachWrittenKeyOnce) {
  Settings settings(file_);
  std::vector<std::pair<std::string, float>> written;
  settings.onWritten = [&written](std::string_view key, float value) { written.emplace_back(key, value); };

  settings.SetFloat("MusicVolume", 0.0f);
  settings.SetFloat("SoundVolume", 1.0f);
  settings.SetFloat("MusicVolume", 0.5f);
  settings.Flush();
  using Written = std::vector<std::pair<std::string, float>>;
  // MusicVolume was set to 0 and then to 0.5 before the flush; it is reported once, with the last
  // value.
  EXPECT_EQ(written, (Written{{"MusicVolume", 0.5f}, {"SoundVolume", 1.0f}}));

  // Nothing changed: no write, so a removed file stays away.
  written.clear();
  fs::remove(file_);
  settings.Flush();
  // Setting the value a key already holds is not a change, so the flush after it writes nothing
  // either.
  settings.SetFloat("SoundVolume", 1.0f);
  settings.Flush();
  EXPECT_FALSE(fs::exists(file_));
  EXPECT_TRUE(written.empty());

  settings.SetFloat("SoundVolume", 0.0f);
  settings.Flush();
  EXPECT_EQ(written, (Written{{"SoundVolume", 0.0f}}));
  const Settings reloaded(file_);
  // The file was removed above, so this value can only have come from memory: the write stores the
  // unchanged keys too, although onWritten names just the changed one.
  EXPECT_EQ(reloaded.GetFloat("MusicVolume", -1), 0.5f);
  EXPECT_EQ(reloaded.GetFloat("SoundVolume", -1), 0.0f);
}

TEST_F(SettingsTest, CreatesMissingFolders) {
  // Two folder levels are missing here, so creating only the direct parent would not be enough.
  const fs::path nested = folder_ / "config" / "waystrike" / "settings.json";
  Settings settings(nested);
  settings.SetFloat("MusicVolume", 1);
  settings.Flush();
  EXPECT_EQ(Settings(nested).GetFloat("MusicVolume", 0), 1.0f);
}

TEST_F(SettingsTest, ANonFiniteValueIsRefusedWithAnErrorNamingTheKey) {
  Settings settings(file_);
  settings.SetFloat("MusicVolume", 0.5f);
  // JSON has no form for NaN or infinity. A refused value leaves the key as it was: MusicVolume
  // keeps 0.5, and SoundVolume is not created.
  settings.SetFloat("MusicVolume", std::numeric_limits<float>::quiet_NaN());
  settings.SetFloat("SoundVolume", std::numeric_limits<float>::infinity());
  EXPECT_EQ(settings.GetFloat("MusicVolume", 0), 0.5f);
  EXPECT_FALSE(settings.HasKey("SoundVolume"));
  EXPECT_EQ(log_.Count(LogLevel::Error), 2);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "\"SoundVolume\""));
}

// The content becomes the whole file and is compared again after the move, so it must not contain
// a null character, where a C string ends.
struct DamagedCase {
  const char* name;
  const char* content;
  const char* problem;  // a fragment of the warning
};

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class SettingsDamagedTest : public SettingsTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(SettingsDamagedTest, IsKeptAsideWithOneWarningBesideEarlierOnesAndTheDefaultsApply) {
  WriteText(file_, GetParam().content);
  // Takes the first name for files kept aside, so the file under test has to move on to the name
  // ending in .1.
  WriteText(folder_ / "settings.json.damaged", "an older damaged file");

  Settings settings(file_);
  // Damage is no lasting problem: the constructor has moved the file away and the path can be
  // written again. Problem() is filled for the unusable paths further down.
  EXPECT_TRUE(settings.Problem().empty()) << settings.Problem();
  EXPECT_FALSE(settings.HasKey("MusicVolume"));
  EXPECT_EQ(settings.GetFloat("MusicVolume", 0.75f), 0.75f);
  EXPECT_FALSE(fs::exists(file_));
  EXPECT_EQ(ReadText(folder_ / "settings.json.damaged"), "an older damaged file") << "never overwritten";
  EXPECT_EQ(ReadText(folder_ / "settings.json.damaged.1"), GetParam().content);
  ASSERT_EQ(log_.Lines().size(), 1u);
  EXPECT_EQ(log_.Lines()[0].level, LogLevel::Warning);
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, file_.string())) << log_.Lines()[0].text;
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, GetParam().problem)) << log_.Lines()[0].text;

  // The next change writes a fresh file; the damaged ones stay aside.
  settings.SetFloat("MusicVolume", 0);
  settings.Flush();
  EXPECT_EQ(Settings(file_).GetFloat("MusicVolume", 1), 0.0f);
  EXPECT_EQ(ReadText(folder_ / "settings.json.damaged.1"), GetParam().content);
  // The write that follows the recovery adds no line; the one warning from loading is still all
  // there is.
  EXPECT_EQ(log_.Lines().size(), 1u);
}

// The cases cover text that is not JSON, JSON of the wrong shape and numbers out of range. 1e300
// fits a double but not a float, while 1e400 fits neither. The key a/b is reported as /a~1b
// because a JSON Pointer writes a slash inside a name as ~1.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsDamagedTest,
    ::testing::Values(
        DamagedCase{"Unfinished", "{\"MusicVolume\": 0.5", "unexpected end of input"},
        DamagedCase{"Empty", "", "unexpected end of input"},
        DamagedCase{"Trailing", "{\"MusicVolume\": 0.5} trailing", "syntax error"},
        DamagedCase{"Array", "[0.5, 1]", "expected a JSON object, found a value of type array"},
        DamagedCase{"Text", "{\"MusicVolume\": 0.5, \"SoundVolume\": \"loud\"}",
                    "\"/SoundVolume\" is of type string, expected a number"},
        DamagedCase{"Bool", "{\"a/b\": true}", "\"/a~1b\" is of type boolean"},
        DamagedCase{"Null", "{\"MusicVolume\": null}", "is of type null"},
        DamagedCase{"TooLargeForAFloat", "{\"MusicVolume\": 1e300}", "too large"},
        DamagedCase{"TooLargeForADouble", "{\"musicVolume\": 1e400}", "at /musicVolume: the number 1e400 is too large"},
        DamagedCase{"BareHugeNumber", "3e829", "the number 3e829 is too large (line 1, column 1)"}),
    Testing::CaseName());

TEST_F(SettingsTest, EveryDamagedFileGetsANameOfItsOwn) {
  for (int start = 0; start < 3; ++start) {
    WriteText(file_, "damaged " + std::to_string(start));
    // Constructing the object is enough to move the file aside, so the next turn finds the path
    // free. Turn 0 gets .damaged, turn 1 .damaged.1 and turn 2 .damaged.2.
    Settings settings(file_);
  }
  EXPECT_EQ(ReadText(folder_ / "settings.json.damaged"), "damaged 0");
  EXPECT_EQ(ReadText(folder_ / "settings.json.damaged.1"), "damaged 1");
  EXPECT_EQ(ReadText(folder_ / "settings.json.damaged.2"), "damaged 2");
}

/// A path that is not a usable settings file: reported as an error, left exactly as it is, and
/// never written over.
struct UnusableCase {
  // The test body compares this name with "Fifo" to skip that case on the web, so renaming the
  // case would lose the skip.
  const char* name;
  // Puts the obstacle at the given path. It is a plain function pointer, so the lambdas used for
  // it cannot capture anything.
  void (*make)(const fs::path& file);
  const char* problem;
};

class SettingsUnusableTest : public SettingsTest, public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(SettingsUnusableTest, IsAnErrorThatChangesNothing) {
  if (std::string_view(GetParam().name) == "Fifo") WAYSTRIKE_SKIP_ON_WEB("named pipes");
  GetParam().make(file_);
  const std::vector<std::string> before = FolderEntries();
  // symlink_status looks at the link itself. Plain status would follow it and report the dangling
  // link as not found, so a replaced link would be harder to tell.
  const fs::file_type type = fs::symlink_status(file_).type();

  Settings settings(file_);
  EXPECT_NE(settings.Problem().find(GetParam().problem), std::string::npos) << settings.Problem();
  EXPECT_NE(settings.Problem().find(file_.string()), std::string::npos) << settings.Problem();
  EXPECT_EQ(log_.Count(LogLevel::Error), 1);
  settings.SetFloat("MusicVolume", 0.5f);
  // With a problem recorded at the start, the flush writes nothing and logs nothing more. The
  // comparison of folder entries below shows that not even a lock file was made.
  settings.Flush();
  EXPECT_EQ(settings.GetFloat("MusicVolume", 0), 0.5f) << "kept in memory";
  EXPECT_EQ(FolderEntries(), before) << "nothing moved aside, made or replaced";
  EXPECT_EQ(fs::symlink_status(file_).type(), type);
  EXPECT_EQ(log_.Count(LogLevel::Error), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SettingsUnusableTest,
    ::testing::Values(
        UnusableCase{"Folder", [](const fs::path& file) { fs::create_directories(file / "inside"); },
                     "not a regular file"},
        UnusableCase{"Fifo", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); },
                     "not a regular file"},
        UnusableCase{"LinkToNothing",
                     [](const fs::path& file) { fs::create_symlink(file.parent_path() / "gone.json", file); },
                     "a link that leads to no file"},
        UnusableCase{"LargerThanTheLimit",
                     [](const fs::path& file) {
                       std::ofstream(file) << "{}";
                       // One byte more than the limit, the smallest size that is larger than it.
                       // The stream above is closed by now, so nothing is written after the
                       // resize.
                       fs::resize_file(file, FileLimits::kDocumentBytes + 1);
                     },
                     "larger than the limit"}),
    Testing::CaseName());

TEST_F(SettingsTest, AFileThatCannotBeReadIsLeftAlone) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  WriteText(file_, "{\"MusicVolume\": 0.5}");
  fs::permissions(file_, fs::perms::none);
  Settings settings(file_);
  EXPECT_NE(settings.Problem().find("cannot be read"), std::string::npos) << settings.Problem();
  settings.SetFloat("MusicVolume", 1);
  settings.Flush();
  // The flush above ran while the file was unreadable. Access has to come back before ReadText can
  // show that the content survived.
  fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadText(file_), "{\"MusicVolume\": 0.5}");
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"settings.json"});
}

TEST_F(SettingsTest, ALinkedFileIsReadAndWrittenThroughItsLink) {
  fs::create_directories(folder_ / "dotfiles");
  WriteText(folder_ / "dotfiles" / "waystrike.json", "{\"MusicVolume\": 0.5}");
  // Renaming a temporary file over this path would replace the link, so a write has to land on the
  // file it leads to. The check below therefore opens the target by its own path.
  fs::create_symlink(folder_ / "dotfiles" / "waystrike.json", file_);
  Settings settings(file_);
  EXPECT_EQ(settings.GetFloat("MusicVolume", 0), 0.5f);
  settings.SetFloat("MusicVolume", 0.25f);
  settings.Flush();
  EXPECT_TRUE(fs::is_symlink(file_)) << "the link stays a link";
  EXPECT_EQ(Settings(folder_ / "dotfiles" / "waystrike.json").GetFloat("MusicVolume", 0), 0.25f);
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(SettingsTest, AStartLeavesOtherTemporaryFilesAloneAndTheNextWriteClearsThoseOfKilledWriters) {
  WriteText(file_, "{\"MusicVolume\": 0.5}");
  // Another process's write in progress, or one that was killed: a start cannot tell them apart.
  const fs::path pending = folder_ / "settings.json.tmp-999999-0";
  WriteText(pending, "{\"MusicVol");
  Settings settings(file_);
  EXPECT_EQ(settings.GetFloat("MusicVolume", 0), 0.5f);
  EXPECT_TRUE(fs::exists(pending));
  // A writer holds the lock while its temporary file exists: under the lock, any left is stale.
  settings.SetFloat("MusicVolume", 1);
  settings.Flush();
  // One successful write removed the stale temporary file. The lock file itself stays behind after
  // the write.
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"settings.json", "settings.json.lock"}));
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(SettingsTest, TwoWritersOfOneFileKeepEachOthersChanges) {
  WriteText(file_, "{\"MusicVolume\": 0.5, \"SoundVolume\": 0.5}");
  // Both read the file before either writes, so second still holds 0.5 for MusicVolume when it
  // flushes. Storing its whole table would undo first's 0.25; the result shows that a flush lays
  // its own changes over what the file holds now.
  Settings first(file_), second(file_);
  first.SetFloat("MusicVolume", 0.25f);
  second.SetFloat("SoundVolume", 0.75f);
  first.Flush();
  second.Flush();
  const Settings reloaded(file_);
  EXPECT_EQ(reloaded.GetFloat("MusicVolume", -1), 0.25f);
  EXPECT_EQ(reloaded.GetFloat("SoundVolume", -1), 0.75f);
  // The later writer has read the earlier one's change and keeps it on its next writes too.
  EXPECT_EQ(second.GetFloat("MusicVolume", -1), 0.25f);
  second.SetFloat("SoundVolume", 1);
  second.Flush();
  EXPECT_EQ(Settings(file_).GetFloat("MusicVolume", -1), 0.25f);
}

TEST_F(SettingsTest, AFailedWriteIsLoggedOnceAndRetriedAtTheNextChange) {
  // A plain file where the folder should be: no folder can be made, even for root.
  const fs::path blocker = folder_ / "blocker";
  WriteText(blocker, "in the way");
  const fs::path file = blocker / "settings.json";
  Settings settings(file);
  int writes = 0;
  // The callback runs once for each key written, so this counts keys and not flushes.
  settings.onWritten = [&writes](std::string_view, float) { ++writes; };

  settings.SetFloat("MusicVolume", 0);
  settings.Flush();
  settings.SetFloat("SoundVolume", 0);
  // A new change makes this flush try again and fail again, but the failure is already logged. The
  // flush after it has no new change, and the error count stays at 1.
  settings.Flush();
  settings.Flush();
  EXPECT_EQ(log_.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, file.string()));
  EXPECT_EQ(writes, 0);

  fs::remove(blocker);
  settings.Flush();  // no change since the failure: not retried yet
  EXPECT_FALSE(fs::exists(file));
  // The key holds 0, so 1 is a real change and sets off the retry; setting 0 again would not count
  // as one.
  settings.SetFloat("MusicVolume", 1);
  settings.Flush();
  EXPECT_EQ(writes, 2);  // both keys set since the last good write
  const Settings reloaded(file);
  EXPECT_EQ(reloaded.GetFloat("MusicVolume", -1), 1.0f);
  EXPECT_EQ(reloaded.GetFloat("SoundVolume", -1), 0.0f);
  // This is no longer the plain file of that name but the folder the successful flush created in
  // its place.
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"blocker"});
  EXPECT_EQ(log_.Count(LogLevel::Error), 1);
}

TEST_F(SettingsTest, AChangeThatCannotBeWrittenIsTriedAgainAtExitAndReportedWhenLost) {
  const fs::path blocker = folder_ / "blocker";
  WriteText(blocker, "in the way");
  const fs::path file = blocker / "settings.json";
  {
    Settings settings(file);
    settings.SetFloat("MusicVolume", 0);
    settings.Flush();
    EXPECT_FALSE(settings.SaveAtExit());
    // The failed flush logged the first error and SaveAtExit the second: a loss at exit is
    // reported even though the write failure was already logged.
    EXPECT_EQ(log_.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "could not be written at exit either"));
  }
  Settings settings(file);
  // The first object's change was never stored, so this one starts empty and needs a change of its
  // own.
  settings.SetFloat("MusicVolume", 0);
  settings.Flush();
  fs::remove(blocker);
  // Unlike Flush, SaveAtExit tries a failed write again without a new change, so removing the
  // blocker is enough.
  EXPECT_TRUE(settings.SaveAtExit()) << "the retry at exit stores the change";
  EXPECT_EQ(Settings(file).GetFloat("MusicVolume", -1), 0.0f);
  // True means that no change was lost, not that something was written.
  EXPECT_TRUE(Settings(file).SaveAtExit()) << "nothing to store";
}

TEST_F(SettingsTest, DefaultConstructedSettingsKeepValuesInMemoryOnly) {
  Settings settings;
  bool written = false;
  settings.onWritten = [&written](std::string_view, float) { written = true; };
  settings.SetFloat("MusicVolume", 0.5f);
  // Without a path there is nowhere to store, so the flush does nothing and onWritten, which
  // reports stored keys, stays silent.
  settings.Flush();
  EXPECT_EQ(settings.GetFloat("MusicVolume", 0), 0.5f);
  EXPECT_TRUE(settings.File().empty());
  EXPECT_FALSE(written);
}

TEST(SettingsPathTest, DefaultPathFollowsTheConfigHome) {
  const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
  // The pointer from getenv may become invalid once setenv changes the variable, so the text is
  // copied first. Afterwards savedConfig only tells whether the variable was set at all.
  const std::string saved = savedConfig != nullptr ? savedConfig : "";
  ::setenv("XDG_CONFIG_HOME", "/tmp/config-home", 1);
  EXPECT_EQ(Settings::DefaultPath(), fs::path("/tmp/config-home/waystrike/settings.json"));
  EXPECT_EQ(Settings::DefaultPath("mygame"), fs::path("/tmp/config-home/mygame/settings.json")) << "a game's own folder";
  ::setenv("XDG_CONFIG_HOME", "relative", 1);
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') {
    // A relative XDG_CONFIG_HOME is ignored and the path falls back to .config under HOME, which
    // can only be checked when HOME is set.
    EXPECT_EQ(Settings::DefaultPath(), fs::path(home) / ".config/waystrike/settings.json");
  }
  // An unset variable and an empty one are different states, so each is restored as it was found.
  // The checks above are EXPECTs, so a failed one still reaches this line.
  if (savedConfig != nullptr) ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace Waystrike::Engine
