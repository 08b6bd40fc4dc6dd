// The stored files: kept between runs, replaced atomically, robust to damage and to
// whatever is put in their place, every problem said once; the game's folders and the move
// from the old one.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/DataFolder.h"
#include "platform/FilePrefStore.h"
#include "platform/headless/Headless.h"

namespace wc {
namespace {

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, just like an
// empty file, so callers compare against text that is not empty.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class StoreFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/wc-prefs-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::vector<std::string> files() const {
    std::vector<std::string> out;
    if (DIR* d = ::opendir(dir.c_str())) {
      while (dirent* e = ::readdir(d))
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") out.push_back(e->d_name);
      ::closedir(d);
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  std::string prefs() const { return dir + "/prefs.txt"; }
  void writeFile(const std::string& body) { std::ofstream(prefs()) << body; }
  std::string readFile() const {
    std::ifstream in(prefs());
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string dir;
};

using FilePrefStoreTest = StoreFileTest;

TEST_F(FilePrefStoreTest, ValuesSurviveIntoANewInstanceAndNoTemporaryFileIsLeft) {
  {
    FilePrefStore a(dir);
    EXPECT_FALSE(a.get("track").has_value());
    a.set("track", 1);
    a.set("track", 2);
    a.set("other", -7);
    EXPECT_EQ(a.get("track"), 2);
  }
  // A separate instance, made after the first is gone, so its values have to come from the file.
  FilePrefStore b(dir);
  EXPECT_EQ(b.get("track"), 2);
  EXPECT_EQ(b.get("other"), -7);
  EXPECT_EQ(files(), (std::vector<std::string>{"prefs.txt"}));
}

// A key may hold a few numbers (the window's size and place): kept on its own line joined by
// commas, never read as one number, and a number set over it takes its place.
TEST_F(FilePrefStoreTest, AListOfNumbersSurvivesBesideTheNumbers) {
  {
    FilePrefStore a(dir);
    a.set("track", 2);
    a.setList("window", {432, 768, 467, -20});
    a.setList("window", {1});  // one number is no list: nothing changes
  }
  EXPECT_EQ(readFile(), "whosecup-prefs 1\ntrack 2\nwindow 432,768,467,-20\n");
  FilePrefStore b(dir);
  EXPECT_EQ(b.getList("window"), (std::vector<int>{432, 768, 467, -20}));
  EXPECT_FALSE(b.get("window").has_value());
  EXPECT_TRUE(b.getList("track").empty());
  b.set("window", 3);
  EXPECT_EQ(FilePrefStore(dir).get("window"), 3);
  EXPECT_TRUE(FilePrefStore(dir).getList("window").empty());
}

// Two copies of the game open at once, each changing its own setting: neither loses the
// other's, however their writes interleave.
TEST_F(FilePrefStoreTest, TwoCopiesKeepEachOthersSettings) {
  FilePrefStore a(dir), b(dir);
  a.set("sound", 0);
  b.set("motion", 0);
  EXPECT_EQ(FilePrefStore(dir).get("sound"), 0) << "B's write kept A's setting";
  a.set("track", 2);
  EXPECT_EQ(FilePrefStore(dir).get("motion"), 0) << "A's write kept B's setting";
  b.set("sound", 1);
  FilePrefStore c(dir);
  EXPECT_EQ(c.get("sound"), 1);
  EXPECT_EQ(c.get("motion"), 0);
  EXPECT_EQ(c.get("track"), 2);
}

TEST_F(FilePrefStoreTest, ADamagedFileReadsAsAbsentAndIsReplacedOnTheNextWrite) {
  const char* damaged[] = {
      "",
      "garbage\n",
      "whosecup-prefs 1\ntrack one\n",
      "whosecup-prefs 1\ntrack 1 2\n",
      "whosecup-prefs 1\ntrack 99999999999\n",
      "whosecup-prefs 1\ntrack",
      "whosecup-prefs 1\ntrack 1,\n",
      "whosecup-prefs 1\ntrack 1,,2\n",
      "whosecup-prefs 1\ntrack 1,2,3,4,5,6,7,8,9\n",
      "whosecup-prefs 1\ntrack 1, 2\n",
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

TEST_F(FilePrefStoreTest, AnUnwritableFolderKeepsTheValueForThisRunOnlyAndSaysSoOnce) {
  writeFile("not a folder");
  const std::string below = dir + "/prefs.txt/inner";  // under a plain file: never writable
  // Capturing starts before the store is built, so a complaint from the constructor would count
  // towards the single line too.
  testing::internal::CaptureStderr();
  {
    FilePrefStore s(below);
    s.set("track", 2);
    s.set("track", 1);
    EXPECT_EQ(s.get("track"), 1);
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("whosecup: cannot write in " + dir + "/prefs.txt/inner"), std::string::npos) << said;
  // The first newline being the last character means exactly one line. With no output both sides
  // would be npos and equal, so the check above is needed to show that something was said.
  EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line for two failed writes: " << said;
  EXPECT_FALSE(FilePrefStore(below).get("track").has_value());
}

// Something other than our file at its place: nothing hangs, nothing outside the folder is
// touched, the store reads as empty (saying why) and the game's answer still lands.
TEST_F(FilePrefStoreTest, WhateverStandsInTheFilesPlaceIsNeitherFollowedNorWaitedFor) {
  const std::string victim = dir + "/victim";
  const std::string ours = "whosecup-prefs 1\ntrack 2\n";
  // make puts the obstacle at the prefs path, and said is a fragment of the complaint it has to
  // cause. An ASSERT inside make leaves only that lambda, not the test.
  struct Case {
    const char* name;
    std::function<void()> make;
    const char* said;
  };
  const Case cases[] = {
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(prefs().c_str(), 0600), 0); }, "is not a regular file"},
      {"a link to a valid file",
       [&] {
         std::ofstream(victim) << ours;
         ASSERT_EQ(::symlink(victim.c_str(), prefs().c_str()), 0);
       },
       "is a link"},
      {"a link to nowhere", [&] { ASSERT_EQ(::symlink("/nonexistent/x", prefs().c_str()), 0); }, "is a link"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case ended with a regular file here, on which mkfifo or symlink would fail.
    // Removing a link removes the link itself and not its target; on the first pass there is
    // nothing to remove, which is no error.
    std::filesystem::remove(prefs());
    c.make();
    // Without the non-blocking open a FIFO would hang here for ever: a writer that comes
    // late lets an old build through, but slowly, and the time check catches it.
    std::atomic<bool> done{false};
    // Waits up to 200 times 10 ms, about 2 s, then opens the write end to release a reader stuck
    // in open. O_NONBLOCK makes this open fail at once when no reader is there, so the helper
    // cannot hang either.
    std::thread unblock([&] {
      for (int i = 0; i < 200 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (!done) {
        int fd = ::open(prefs().c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
      }
    });
    const auto t0 = std::chrono::steady_clock::now();
    testing::internal::CaptureStderr();
    // Capture covers the constructor alone, so both the read and its complaint have to happen
    // there, before any get.
    FilePrefStore s(dir);
    const std::string said = testing::internal::GetCapturedStderr();
    // Set before the join, so the helper leaves after at most one more short sleep. The time
    // measured below includes that join; 500 ms leaves room for it and stays far below the
    // helper's 2 s.
    done = true;
    unblock.join();
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(500));
    EXPECT_FALSE(s.get("track").has_value());
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    s.set("track", 1);
    EXPECT_EQ(FilePrefStore(dir).get("track"), 1);
  }
  EXPECT_EQ(slurp(victim), ours) << "the link's target is never written";
}

TEST_F(FilePrefStoreTest, AHugeFileIsIgnoredAsDamagedWithoutReadingIt) {
  {
    // The content is valid and small: 17 bytes of header and 100 lines of 8 make 817, below the
    // 4096 limit. Only the length added by truncate can get it refused. The block closes the
    // stream first, so nothing is flushed after the truncate.
    std::ofstream out(prefs());
    out << "whosecup-prefs 1\n";
    for (int i = 0; i < 100; ++i) out << "track 1\n";
  }
  ASSERT_EQ(::truncate(prefs().c_str(), 100ll << 20), 0);  // 100 MB, mostly a hole
  const auto t0 = std::chrono::steady_clock::now();
  testing::internal::CaptureStderr();
  FilePrefStore s(dir);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(200));
  EXPECT_FALSE(s.get("track").has_value());
  EXPECT_NE(said.find("larger than 4096 bytes"), std::string::npos) << said;
  s.set("track", 2);
  // A header and one entry take about 25 bytes, so a size under 100 shows that the file was
  // replaced and not edited in place.
  EXPECT_LT(std::filesystem::file_size(prefs()), 100u);
}

TEST_F(FilePrefStoreTest, ALinkAtTheOldTemporaryNameIsNeverFollowed) {
  const std::string victim = dir + "/victim";
  std::ofstream(victim) << "precious\n";
  // A write that opened this fixed name would go through the link and overwrite the victim.
  ASSERT_EQ(::symlink(victim.c_str(), (prefs() + ".tmp").c_str()), 0);
  FilePrefStore s(dir);
  s.set("track", 1);
  EXPECT_EQ(slurp(victim), "precious\n");
  EXPECT_EQ(FilePrefStore(dir).get("track"), 1);
}

// Two copies of the game answering at once, and a third starting meanwhile: every read
// sees one whole file, never an empty or half-written one.
TEST_F(FilePrefStoreTest, TwoWritersAtOnceNeverShowAReaderAPartialFile) {
  // Written before the threads start, so the reader never meets a missing file, which it would
  // count as bad.
  FilePrefStore(dir).set("track", 1);
  std::atomic<bool> stop{false};
  std::atomic<int> writes{0};
  // Each thread has its own store, as two processes would. One alternates track between 1 and 2,
  // the other between 3 and 4. The padding key differs per writer and its number grows, so the
  // file changes length. One count in writes stands for two set calls.
  auto writer = [&](int base) {
    FilePrefStore s(dir);
    for (int i = 0; !stop; ++i) {
      s.set("track", base + i % 2);
      s.set("padding-key-to-make-the-file-longer-" + std::to_string(base), i);
      ++writes;
    }
  };
  std::thread a(writer, 1), b(writer, 3);
  int bad = 0, reads = 0;
  std::string example;
  // Goes on until both quotas are met, so a fast reader cannot finish before the writers have
  // really competed.
  while (reads < 20000 || writes < 200) {
    ++reads;
    safefile::ReadResult r = safefile::read(prefs(), FilePrefStore::kMaxBytes);
    // The header test comes before back(), which must not be called on an empty string.
    const bool whole = r.bytes && r.bytes->rfind("whosecup-prefs 1\n", 0) == 0 && r.bytes->back() == '\n' &&
                       r.bytes->find("track ") != std::string::npos;
    if (!whole) {
      ++bad;
      if (example.empty()) example = r.bytes ? *r.bytes : "(unreadable) " + r.problem;
    }
  }
  stop = true;
  a.join();
  b.join();
  RecordProperty("reads", reads);
  RecordProperty("writes", writes.load());
  EXPECT_EQ(bad, 0) << "of " << reads << " reads over " << writes << " writes, e.g. " << example;
  EXPECT_EQ(files(), (std::vector<std::string>{"prefs.txt"}));
}

// A write killed midway leaves its temporary file behind; the next start clears the old ones
// but never a fresh one (another copy may be writing it) or anything not made by a write.
TEST_F(FilePrefStoreTest, TemporaryFilesOfKilledWritesGoOnceTheyAreOld) {
  // Leaves a body cut off in mid-word and sets the access and modification times back by
  // ageSeconds. The stream is closed before the times are set, as a later flush would make the
  // file new again.
  auto make = [&](const std::string& name, long ageSeconds) {
    const std::string path = dir + "/" + name;
    std::ofstream(path) << "whosecup-prefs 1\ntra";
    const timeval old[2] = {{time(nullptr) - ageSeconds, 0}, {time(nullptr) - ageSeconds, 0}};
    ::utimes(path.c_str(), old);
  };
  // Only this one is both old enough and named like a temporary file of this store, with six
  // characters after the last dot. The others differ by being 5 s old, by a suffix of eight
  // characters, by belonging to the save store, or by having another name altogether.
  make(".prefs.txt.a1B2c3", 3600);
  make(".prefs.txt.Zz9Yy8", 5);
  make(".prefs.txt.toolong1", 3600);
  make(".match.sav.q1w2e3", 3600);
  make("notes", 3600);
  ASSERT_EQ(::symlink("/nonexistent", (dir + "/.prefs.txt.link00").c_str()), 0);
  FilePrefStore s(dir);
  EXPECT_EQ(files(), (std::vector<std::string>{".match.sav.q1w2e3", ".prefs.txt.Zz9Yy8", ".prefs.txt.link00",
                                               ".prefs.txt.toolong1", "notes"}));
  // Building the save store clears its own leftover. That name sorted first in the list above, so
  // a new front entry shows it is gone.
  FileSaveStore saves(dir);
  EXPECT_EQ(files().front(), ".prefs.txt.Zz9Yy8");
}

using FileSaveStoreTest = StoreFileTest;

TEST_F(FileSaveStoreTest, SavesLoadClearAndRefuseWhatIsTooLarge) {
  FileSaveStore s(dir);
  EXPECT_FALSE(s.load().has_value());
  // The length is given because the constructor would otherwise stop at the zero byte and keep
  // only "match". The zero, the newline and the 0xff byte check that saves are treated as raw
  // bytes.
  std::string bytes("match\0with\nany bytes\xff", 21);
  EXPECT_TRUE(s.save(bytes));
  EXPECT_EQ(FileSaveStore(dir).load(), bytes);
  EXPECT_EQ(files(), (std::vector<std::string>{"match.sav"}));

  testing::internal::CaptureStderr();
  EXPECT_FALSE(s.save(std::string(FileSaveStore::kMaxBytes + 1, 'x')));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("not saved"), std::string::npos);
  EXPECT_EQ(s.load(), bytes) << "a refused save keeps the last one";
  // The cap is inclusive: exactly kMaxBytes is accepted, one byte more was refused above.
  EXPECT_TRUE(s.save(std::string(FileSaveStore::kMaxBytes, 'y')));
  EXPECT_EQ(s.load()->size(), FileSaveStore::kMaxBytes);

  s.clear();
  EXPECT_FALSE(s.load().has_value());
  EXPECT_TRUE(files().empty());
  s.clear();  // already gone: no complaint, nothing else
}

TEST_F(FileSaveStoreTest, AFileGrownPastTheCapOrNotOursReadsAsAbsent) {
  FileSaveStore s(dir);
  // Written behind the back of a store that already exists, so load has to look at the file on
  // each call.
  std::ofstream(dir + "/match.sav") << std::string(FileSaveStore::kMaxBytes + 1, 'x');
  testing::internal::CaptureStderr();
  EXPECT_FALSE(s.load().has_value());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("damaged"), std::string::npos);
  std::filesystem::remove(dir + "/match.sav");
  // Nobody writes to this FIFO, so a load that waited for a writer would never return.
  ASSERT_EQ(::mkfifo((dir + "/match.sav").c_str(), 0600), 0);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(s.load().has_value());
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(s.save("fresh")) << "the save replaces what stood there";
  EXPECT_EQ(s.load(), "fresh");
}

TEST_F(FileSaveStoreTest, AnUnwritableFolderFailsTheSaveAndSaysSoOnce) {
  std::ofstream(dir + "/plain");
  FileSaveStore s(dir + "/plain/inner");  // under a plain file: never writable, even for root
  testing::internal::CaptureStderr();
  EXPECT_FALSE(s.save("one"));
  EXPECT_FALSE(s.save("two"));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
}

// A disk that fills up midway (here a file size limit): the save fails, the old one stays,
// and the same failure is told once however often it recurs.
TEST_F(FileSaveStoreTest, AWriteCutShortKeepsTheOldSaveAndIsToldOnce) {
  FileSaveStore s(dir);
  ASSERT_TRUE(s.save("old"));
  rlimit was{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &was), 0);
  // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit fail with an
  // error the store can handle.
  auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = was;
  // Only the soft limit is lowered, because an unprivileged process could not raise the hard one
  // again.
  small.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  testing::internal::CaptureStderr();
  // Both saves exceed the 1000 bytes, and their different sizes must not make the second failure
  // count as new. The limit holds for the whole process, so the results are kept and checked after
  // it is lifted.
  const bool first = s.save(std::string(5000, 'x')), second = s.save(std::string(6000, 'y'));
  const std::string said = testing::internal::GetCapturedStderr();
  ::setrlimit(RLIMIT_FSIZE, &was);
  ::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  EXPECT_EQ(s.load(), "old");
  EXPECT_NE(said.find("cannot write " + dir + "/match.sav"), std::string::npos) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
  // The half-written temporary file has to be gone as well.
  EXPECT_EQ(files(), (std::vector<std::string>{"match.sav"}));
}

// The saved bytes sit in the driver, not in what a boot sets up anew, so a second boot on the same
// driver still finds them. An empty optional means no save.
TEST(HeadlessSaveStoreTest, TheSavedMatchOutlivesABootAsAFileOutlivesARun) {
  headless::Driver d;
  d.boot("Nothing");
  engine().saves().save("half a match");
  d.boot("Nothing");
  EXPECT_EQ(engine().saves().load(), "half a match");
  d.saves.bytes = "tampered";  // a test can look inside and spoil it
  EXPECT_EQ(engine().saves().load(), "tampered");
  engine().saves().clear();
  EXPECT_FALSE(d.saves.bytes.has_value());
}

// The folders come from the environment: each test sets its own and puts the old back.
class DataFolderTest : public StoreFileTest {
 protected:
  void SetUp() override {
    StoreFileTest::SetUp();
    for (const char* name : kNames)
      if (const char* v = std::getenv(name)) saved_[name] = v;
    for (const char* name : kNames) ::unsetenv(name);
    ::setenv("HOME", (dir + "/home").c_str(), 1);
  }
  void TearDown() override {
    for (const char* name : kNames) {
      if (auto it = saved_.find(name); it != saved_.end())
        ::setenv(name, it->second.c_str(), 1);
      else
        ::unsetenv(name);
    }
    StoreFileTest::TearDown();
  }
  static void put(const std::string& path, const std::string& body) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << body;
  }
  static constexpr const char* kNames[] = {"HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"};
  std::map<std::string, std::string> saved_;
};

// The preferences where a desktop keeps settings, the saved match where it keeps state;
// the files of the old folder (where the art lies too, installed under ~/.local) move once.
TEST_F(DataFolderTest, EachFileInTheFolderOfItsKindAndTheOldFilesMoveOverOnce) {
  const std::string home = dir + "/home", oldFolder = home + "/.local/share/whosecup";
  put(oldFolder + "/prefs.txt", "whosecup-prefs 1\ntrack 2\n");
  put(oldFolder + "/match.sav", "a saved match");
  put(oldFolder + "/cup.svg", "<svg/>");
  const auto config = datafolder::configFolder();
  const auto state = datafolder::stateFolder();
  ASSERT_EQ(config, home + "/.config/whosecup/");
  ASSERT_EQ(state, home + "/.local/state/whosecup/");
  EXPECT_EQ(FilePrefStore(*config).get("track"), 2) << "the consent answer came along";
  EXPECT_EQ(FileSaveStore(*state).load(), "a saved match");
  EXPECT_FALSE(std::filesystem::exists(oldFolder + "/prefs.txt"));
  EXPECT_FALSE(std::filesystem::exists(oldFolder + "/match.sav"));
  EXPECT_TRUE(std::filesystem::exists(oldFolder + "/cup.svg")) << "the art is not the game's to move";
  for (const auto& folder : {*config, *state})
    EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);

  // An old file that turns up again never overwrites the newer one.
  FilePrefStore(*config).set("track", 1);
  put(oldFolder + "/prefs.txt", "whosecup-prefs 1\ntrack 2\n");
  datafolder::configFolder();
  EXPECT_EQ(FilePrefStore(*config).get("track"), 1);
}

TEST_F(DataFolderTest, TheOldestFolderMovesOverTooAndGoesOnceEmpty) {
  const std::string data = dir + "/data";
  ::setenv("XDG_DATA_HOME", data.c_str(), 1);
  put(data + "/WhoseCup/WhoseCup/prefs.txt", "whosecup-prefs 1\ntrack 2\n");
  const auto config = datafolder::configFolder();
  ASSERT_TRUE(config);
  EXPECT_EQ(FilePrefStore(*config).get("track"), 2);
  EXPECT_FALSE(std::filesystem::exists(data + "/WhoseCup"));
}

// An old data folder that is the new folder itself is neither moved nor removed.
TEST_F(DataFolderTest, AnOldFolderThatIsTheNewOneStays) {
  ::setenv("XDG_STATE_HOME", (dir + "/same").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (dir + "/same").c_str(), 1);
  const auto state = datafolder::stateFolder();
  ASSERT_EQ(state, dir + "/same/whosecup/");
  EXPECT_TRUE(std::filesystem::is_directory(*state));
  EXPECT_TRUE(FileSaveStore(*state).save("a match"));
}

// The XDG variables when they hold absolute paths; a relative one is ignored as unset, and
// what is wrong with HOME is said as it is.
TEST_F(DataFolderTest, BasesComeFromAbsoluteVariablesElseHomeAndABadHomeIsNamed) {
  std::string why;
  ::setenv("XDG_CONFIG_HOME", (dir + "/cfg").c_str(), 1);
  ::setenv("XDG_STATE_HOME", "relative/state", 1);
  EXPECT_EQ(datafolder::base(datafolder::Kind::Config, why), dir + "/cfg");
  EXPECT_EQ(datafolder::base(datafolder::Kind::State, why), dir + "/home/.local/state");
  ::unsetenv("XDG_CONFIG_HOME");
  struct Case {
    const char* home;  // nullptr: not set
    const char* why;
  };
  const Case cases[] = {
      {nullptr, "HOME is not set, and XDG_CONFIG_HOME is not set"},
      {"", "HOME is empty, and XDG_CONFIG_HOME is not set"},
      {"home", "HOME=home is not an absolute path, and XDG_CONFIG_HOME is not set"},
  };
  for (const Case& c : cases) {
    if (c.home)
      ::setenv("HOME", c.home, 1);
    else
      ::unsetenv("HOME");
    why.clear();
    EXPECT_FALSE(datafolder::base(datafolder::Kind::Config, why));
    EXPECT_EQ(why, c.why);
  }
  ::setenv("XDG_STATE_HOME", "state", 1);
  EXPECT_FALSE(datafolder::base(datafolder::Kind::State, why));
  EXPECT_EQ(why, "HOME=home is not an absolute path, and XDG_STATE_HOME=state is not an absolute path");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(datafolder::stateFolder());
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "whosecup: the saved match is kept for this run only: HOME=home is not an absolute path, and "
            "XDG_STATE_HOME=state is not an absolute path\n");
}

// A fresh account gets every missing folder made; a folder that cannot be made is the one
// named, with its own reason, not the last one tried.
TEST_F(DataFolderTest, MissingFoldersAreMadeAndTheFirstThatCannotBeIsNamed) {
  std::string why;
  EXPECT_EQ(datafolder::make(dir + "/new/state", why), dir + "/new/state/whosecup/");
  std::ofstream(dir + "/blocked");
  EXPECT_FALSE(datafolder::make(dir + "/blocked/deeper/state", why));
  EXPECT_EQ(why, "cannot make the folder " + dir + "/blocked: Not a directory");
  ::setenv("XDG_CONFIG_HOME", (dir + "/blocked/config").c_str(), 1);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(datafolder::configFolder());
  EXPECT_FALSE(datafolder::configFolder());
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "whosecup: the preferences are kept for this run only: cannot make the folder " + dir +
                "/blocked: Not a directory\n")
      << "said once, however often the folder is asked for";
}

}  // namespace
}  // namespace wc
