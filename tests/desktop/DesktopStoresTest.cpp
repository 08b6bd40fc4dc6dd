// Where the desktop game keeps its answers and its saved match: files in the user's data
// folder, or memory for this run when no folder can be made.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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
    if (const char* old = std::getenv("XDG_DATA_HOME")) saved = old;
  }
  void TearDown() override {
    if (saved)
      setenv("XDG_DATA_HOME", saved->c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
    std::filesystem::remove_all(dir);
  }
  std::string dir;
  std::optional<std::string> saved;
};

TEST_F(DesktopStores, AnswersAndTheSavedMatchLiveInOneFolderNamedAfterTheGame) {
  setenv("XDG_DATA_HOME", dir.c_str(), 1);
  desktop::DesktopBackend shell;
  ASSERT_TRUE(shell.openOffscreen(540, 960));
  shell.boot("Nothing");
  engine().prefs().set("track", 2);
  EXPECT_TRUE(engine().saves().save("a match"));
  EXPECT_EQ(std::filesystem::file_size(dir + "/whosecup/prefs.txt"), std::string("whosecup-prefs 1\ntrack 2\n").size());
  EXPECT_EQ(std::filesystem::file_size(dir + "/whosecup/match.sav"), 7u);
}

TEST_F(DesktopStores, WithoutAFolderTheyAreKeptForThisRunAndTheUserIsTold) {
  std::ofstream(dir + "/plain");
  setenv("XDG_DATA_HOME", (dir + "/plain").c_str(), 1);  // a file: no folder can be made in it
  testing::internal::CaptureStderr();
  desktop::DesktopBackend shell;
  ASSERT_TRUE(shell.openOffscreen(540, 960));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("cannot make the data folder"), std::string::npos) << said;
  EXPECT_NE(said.find("kept for this run only"), std::string::npos) << said;
  shell.boot("Nothing");
  engine().prefs().set("track", 1);
  EXPECT_EQ(engine().prefs().get("track"), 1);
  EXPECT_TRUE(engine().saves().save("a match"));
  EXPECT_EQ(engine().saves().load(), "a match");
}

}  // namespace
}  // namespace wc
