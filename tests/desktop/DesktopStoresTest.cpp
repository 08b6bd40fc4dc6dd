// Where the desktop game keeps its answers and its saved match: files in the user's
// configuration and state folders, or memory for this run when no folder can be made.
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

class DesktopStores : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/wc-desktop-stores-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir = tmpl;
    for (const char* name : kNames)
      if (const char* old = std::getenv(name)) saved[name] = old;
  }
  void TearDown() override {
    for (const char* name : kNames) {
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
  EXPECT_EQ(std::filesystem::file_size(dir + "/config/whosecup/prefs.txt"),
            std::string("whosecup-prefs 1\ntrack 2\n").size());
  EXPECT_EQ(std::filesystem::file_size(dir + "/state/whosecup/match.sav"), 7u);
}

TEST_F(DesktopStores, WithoutAFolderTheyAreKeptForThisRunAndTheUserIsTold) {
  std::ofstream(dir + "/plain");
  setenv("XDG_CONFIG_HOME", (dir + "/plain").c_str(), 1);  // a file: no folder can be made in it
  setenv("XDG_STATE_HOME", (dir + "/plain").c_str(), 1);
  testing::internal::CaptureStderr();
  desktop::DesktopBackend shell;
  ASSERT_TRUE(shell.openOffscreen(540, 960));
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
