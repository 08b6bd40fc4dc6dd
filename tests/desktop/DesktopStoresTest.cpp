// Where the desktop game keeps its answers, its saved match and its statistics: files in the
// user's configuration and state folders, or memory for this run when no folder can be made.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "platform/desktop/DesktopBackend.h"

namespace wc {
namespace {

// Checks what the desktop shell writes to disk, and which languages it reports, by steering both
// through environment variables. The fixture gives each test a fresh temporary folder and puts the
// two XDG variables back afterwards. Its tests set those variables before they construct the
// shell, then go through the engine's stores and look at the resulting files or at stderr. The
// language test at the end stands apart from the fixture and does its own saving and restoring.
class DesktopStores : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, not a pointer to a literal, because mkdtemp replaces the X's in place.
    char tmpl[] = "/tmp/wc-desktop-stores-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir = tmpl;
    for (const char* name : kNames)
      if (const char* old = std::getenv(name)) saved[name] = old;
  }
  void TearDown() override {
    for (const char* name : kNames) {
      // A name missing from the map was unset before the test, so it is unset again, not left as
      // an empty string.
      if (auto it = saved.find(name); it != saved.end())
        setenv(name, it->second.c_str(), 1);
      else
        unsetenv(name);
    }
    std::filesystem::remove_all(dir);
  }
  static constexpr const char* kNames[] = {"XDG_CONFIG_HOME", "XDG_STATE_HOME"};
  std::string dir;
  std::map<std::string, std::string> saved;
};

TEST_F(DesktopStores, AnswersInTheConfigFolderAndTheSavedMatchInTheStateFolder) {
  setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
  setenv("XDG_STATE_HOME", (dir + "/state").c_str(), 1);
  desktop::DesktopBackend shell;
  ASSERT_TRUE(shell.openOffscreen(540, 960));
  shell.boot("Nothing");
  engine().prefs().set("track", 2);
  EXPECT_TRUE(engine().saves().save("a match"));
  // Only the length is compared: 17 bytes of header line plus 8 for the track line, 25 in all. The
  // shell is still running, so the setting must reach the file without waiting for shutdown.
  EXPECT_EQ(std::filesystem::file_size(dir + "/config/whosecup/prefs.txt"),
            std::string("whosecup-prefs 1\ntrack 2\n").size());
  EXPECT_EQ(std::filesystem::file_size(dir + "/state/whosecup/match.sav"), 7u);
  // The statistics beside the saved match, in a file of their own.
  ASSERT_NE(engine().services().statistics, nullptr);
  EXPECT_TRUE(engine().services().statistics->save("some counts"));
  EXPECT_EQ(std::filesystem::file_size(dir + "/state/whosecup/statistics.txt"), 11u);
  // Read back after the statistics were saved, so this also shows that they did not overwrite the
  // match.
  EXPECT_EQ(engine().saves().load(), "a match");
}

TEST_F(DesktopStores, WithoutAFolderTheyAreKeptForThisRunAndTheUserIsTold) {
  std::ofstream(dir + "/plain");
  setenv("XDG_CONFIG_HOME", (dir + "/plain").c_str(), 1);  // a file: no folder can be made in it
  setenv("XDG_STATE_HOME", (dir + "/plain").c_str(), 1);
  testing::internal::CaptureStderr();
  desktop::DesktopBackend shell;
  ASSERT_TRUE(shell.openOffscreen(540, 960));
  // Capture stops before boot, so both notices must be out by the time openOffscreen returns, the
  // preferences' first.
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "whosecup: the preferences are kept for this run only: cannot make the folder " + dir +
                      "/plain: Not a directory\n"
                      "whosecup: the saved match is kept for this run only: cannot make the folder " +
                      dir + "/plain: Not a directory\n");
  shell.boot("Nothing");
  engine().prefs().set("track", 1);
  EXPECT_EQ(engine().prefs().get("track"), 1);
  EXPECT_TRUE(engine().saves().save("a match"));
  EXPECT_EQ(engine().saves().load(), "a match");
}

}  // namespace
}  // namespace wc

#include "platform/desktop/DesktopSystem.h"

namespace wc {
namespace {

// The desktop's languages as gettext reads the environment: LANGUAGE's list unless the locale
// is C, then the locale of LC_ALL, else LC_MESSAGES, else LANG.
TEST(DesktopLanguages, TheLocaleAndLanguageAsGettextReadsThem) {
  const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  // The values are copied because later setenv calls may invalidate getenv's pointers; nullopt
  // keeps an unset variable apart from an empty one.
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
  for (const char* n : names) {
    const char* v = std::getenv(n);
    saved.emplace_back(n, v ? std::optional<std::string>(v) : std::nullopt);
  }
  // A null field means unset, while "" means set but empty. With "fr:de" and es_ES.UTF-8 the list
  // is split at the colon and the locale follows it; with LC_ALL at C.UTF-8 the list is dropped
  // and plain "C" remains.
  struct Case {
    const char* language;
    const char* all;
    const char* messages;
    const char* lang;
    std::vector<std::string> want;
  } cases[] = {
      {nullptr, nullptr, nullptr, "de_DE.UTF-8", {"de_DE.UTF-8"}},
      {nullptr, nullptr, "fr_FR.UTF-8", "de_DE.UTF-8", {"fr_FR.UTF-8"}},
      {nullptr, "es_ES.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8", {"es_ES.UTF-8"}},
      {"fr:de", nullptr, nullptr, "es_ES.UTF-8", {"fr", "de", "es_ES.UTF-8"}},
      {"fr:de", "C.UTF-8", nullptr, "es_ES.UTF-8", {"C"}},
      {nullptr, nullptr, nullptr, nullptr, {"C"}},
      {"", nullptr, nullptr, "POSIX", {"C"}},
  };
  for (const Case& c : cases) {
    const char* values[] = {c.language, c.all, c.messages, c.lang};
    for (int i = 0; i < 4; ++i)
      if (values[i])
        setenv(names[i], values[i], 1);
      else
        unsetenv(names[i]);
    // A new DesktopSystem for each case, made once its variables are in place. EXPECT, not ASSERT,
    // lets a failing case still reach the restoring loop below.
    EXPECT_EQ(desktop::DesktopSystem().languages(), c.want) << (c.lang ? c.lang : "(no LANG)");
  }
  for (auto& [n, v] : saved)
    if (v)
      setenv(n.c_str(), v->c_str(), 1);
    else
      unsetenv(n.c_str());
}

}  // namespace
}  // namespace wc
