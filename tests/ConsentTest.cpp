// The tracking-consent panel on the menu: asked until answered, the answer handed to the
// advertising SDK with its time and kept on the device, also across real restarts.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "MenusFixture.h"
#include "menus/MatchOptionsScreen.h"
#include "platform/FilePrefStore.h"

namespace wc::test {
namespace {

class ConsentTest : public MenusTest {};

TEST_F(ConsentTest, StoredValueDecidesWhetherThePanelShows) {
  struct Case {
    std::optional<int> stored;
    bool panel;
  };
  const Case cases[] = {{std::nullopt, true}, {0, true}, {1, false}, {2, false}, {3, true}, {-1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
    d.prefs.values.clear();
    if (c.stored) d.prefs.values["track"] = *c.stored;
    boot("Menu");
    EXPECT_EQ(shown("Consent panel"), c.panel);
    EXPECT_TRUE(d.ads.consents.empty()) << "opening never repeats an answer";
    EXPECT_EQ(d.prefs.values.count("track"), c.stored ? 1u : 0u) << "opening writes nothing";
  }
}

TEST_F(ConsentTest, YesThenOpenAndNoEachHandTheAnswerWithItsTime) {
  boot("Menu");
  ASSERT_TRUE(shown("Consent panel"));
  d.system.utc = 1700000000123.75;
  ASSERT_TRUE(press("Button yes"));
  ASSERT_EQ(d.ads.consents.size(), 1u);
  EXPECT_EQ(d.ads.consents[0].kind, "pas");
  EXPECT_TRUE(d.ads.consents[0].granted);
  EXPECT_EQ(d.ads.consents[0].millis, 1700000000123);
  EXPECT_EQ(d.prefs.values["track"], 1);
  EXPECT_FALSE(shown("Consent panel"));

  // Coming back to the menu keeps it hidden and tells the SDK nothing new.
  ASSERT_TRUE(pressAll({"Button Credits", "Button Menu"}));
  EXPECT_FALSE(shown("Consent panel"));

  ASSERT_TRUE(press("Button privacy"));
  EXPECT_TRUE(shown("Consent panel"));
  EXPECT_EQ(d.prefs.values["track"], 1) << "showing the panel changes nothing stored";
  d.system.utc = 1700000456789.5;
  ASSERT_TRUE(press("Button no"));
  ASSERT_EQ(d.ads.consents.size(), 2u);
  EXPECT_FALSE(d.ads.consents[1].granted);
  EXPECT_EQ(d.ads.consents[1].millis, 1700000456789);
  EXPECT_GT(d.ads.consents[1].millis, d.ads.consents[0].millis);
  EXPECT_EQ(d.prefs.values["track"], 2);
  EXPECT_FALSE(shown("Consent panel"));
}

TEST_F(ConsentTest, TheFractionOfAMillisecondIsDropped) {
  boot("Menu");
  d.system.utc = 999.9999;  // 1970-01-01 00:00:00.999 and a little more
  ASSERT_TRUE(press("Button no"));
  ASSERT_EQ(d.ads.consents.size(), 1u);
  EXPECT_EQ(d.ads.consents[0].millis, 999);
}

// ---------------------------------------------------------------- the store on disk

class ConsentOnDiskTest : public MenusTest {
 protected:
  void SetUp() override {
    MenusTest::SetUp();
    char tmpl[] = "/tmp/wc-consent-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    folder = tmpl;
  }
  void TearDown() override {
    engine().shutdown();
    std::filesystem::remove_all(folder);
  }
  // Starts the program with a store on `dir`, as a fresh process would: the engine gets
  // the driver's services but this store, and opens the menu (the splash skipped).
  void start(const std::string& dir) {
    engine().shutdown();
    resetProgramState();
    store = std::make_unique<FilePrefStore>(dir);
    engine().setServices(
        Services{&d.clock, &d.random, store.get(), &d.ads, &d.system, &d.sound, &d.vibrator, &d.saves});
    engine().boot("Menu");
    engine().runFrame();
    d.settle();
  }
  // The game still runs: a two-player match starts and its cups stand on the board.
  void expectPlayable() {
    ASSERT_TRUE(pressAll({"Button Setting1", "Button Setting2", "Button Game"}));
    ASSERT_EQ(engine().sceneName(), "Game");
    d.advance(2.0);
    EXPECT_EQ(engine().findWithTag("unclicked").size(), 6u);
  }
  std::string folder;
  std::unique_ptr<FilePrefStore> store;
};

TEST_F(ConsentOnDiskTest, AnAnswerSurvivesTheEndOfTheProgram) {
  start(folder);
  ASSERT_TRUE(shown("Consent panel"));
  ASSERT_TRUE(press("Button yes"));
  EXPECT_FALSE(shown("Consent panel"));

  start(folder);
  EXPECT_FALSE(shown("Consent panel"));
  EXPECT_EQ(store->get("track"), 1);

  // A changed answer replaces the stored one for the next run too.
  ASSERT_TRUE(pressAll({"Button privacy", "Button no"}));
  start(folder);
  EXPECT_FALSE(shown("Consent panel"));
  EXPECT_EQ(store->get("track"), 2);
  EXPECT_EQ(d.ads.consents.size(), 2u);
}

TEST_F(ConsentOnDiskTest, ACorruptFileCountsAsNotAnswered) {
  for (const char* body : {"track 1\n", "whosecup-prefs 1\ntrack one\n", "\x01\x02garbage", ""}) {
    SCOPED_TRACE(body);
    std::ofstream(folder + "/prefs.txt", std::ios::binary) << body;
    start(folder);
    EXPECT_TRUE(shown("Consent panel"));
    expectPlayable();
  }
  // Answering over a damaged file mends it.
  start(folder);
  ASSERT_TRUE(press("Button yes"));
  start(folder);
  EXPECT_FALSE(shown("Consent panel"));
}

TEST_F(ConsentOnDiskTest, AnUnwritableStoreAsksAgainNextRunAndStillPlays) {
  // A folder that does not exist, and a file name taken by a folder: neither can be written.
  std::filesystem::create_directory(folder + "/prefs.txt");
  for (const std::string& dir : {folder + "/missing/deeper", folder}) {
    SCOPED_TRACE(dir);
    start(dir);
    ASSERT_TRUE(shown("Consent panel"));
    ASSERT_TRUE(press("Button yes"));
    EXPECT_FALSE(shown("Consent panel")) << "the answer holds for this run";
    expectPlayable();
    start(dir);
    EXPECT_TRUE(shown("Consent panel"));
    expectPlayable();
  }
}

}  // namespace
}  // namespace wc::test
