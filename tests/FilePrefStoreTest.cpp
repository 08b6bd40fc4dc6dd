// The stored preferences file: kept between runs, replaced atomically, robust to damage.
#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/FilePrefStore.h"

namespace wc {
namespace {

class FilePrefStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/wc-prefs-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override {
    for (const std::string& f : files()) ::unlink((dir + "/" + f).c_str());
    ::rmdir(dir.c_str());
  }
  std::vector<std::string> files() const {
    std::vector<std::string> out;
    if (DIR* d = ::opendir(dir.c_str())) {
      while (dirent* e = ::readdir(d))
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") out.push_back(e->d_name);
      ::closedir(d);
    }
    return out;
  }
  void writeFile(const std::string& body) { std::ofstream(dir + "/prefs.txt") << body; }
  std::string dir;
};

TEST_F(FilePrefStoreTest, ValuesSurviveIntoANewInstanceAndNoTemporaryFileIsLeft) {
  {
    FilePrefStore a(dir);
    EXPECT_FALSE(a.get("track").has_value());
    a.set("track", 1);
    a.set("track", 2);
    a.set("other", -7);
    EXPECT_EQ(a.get("track"), 2);
  }
  FilePrefStore b(dir);
  EXPECT_EQ(b.get("track"), 2);
  EXPECT_EQ(b.get("other"), -7);
  EXPECT_EQ(files(), (std::vector<std::string>{"prefs.txt"}));
}

TEST_F(FilePrefStoreTest, ADamagedFileReadsAsAbsentAndIsReplacedOnTheNextWrite) {
  const char* damaged[] = {
      "",
      "garbage\n",
      "whosecup-prefs 1\ntrack one\n",
      "whosecup-prefs 1\ntrack 1 2\n",
      "whosecup-prefs 1\ntrack 99999999999\n",
      "whosecup-prefs 1\ntrack",
  };
  for (const char* body : damaged) {
    SCOPED_TRACE(body);
    writeFile(body);
    FilePrefStore s(dir);
    EXPECT_FALSE(s.get("track").has_value());
    s.set("track", 1);
    EXPECT_EQ(FilePrefStore(dir).get("track"), 1);
  }
}

TEST_F(FilePrefStoreTest, AnUnwritableFolderKeepsTheValueForThisRunOnly) {
  writeFile("not a folder");
  const std::string below = dir + "/prefs.txt/inner";  // under a plain file: never writable
  FilePrefStore s(below);
  s.set("track", 2);
  EXPECT_EQ(s.get("track"), 2);
  EXPECT_FALSE(FilePrefStore(below).get("track").has_value());
}

}  // namespace
}  // namespace wc
