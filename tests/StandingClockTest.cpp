// The scene's standing clock, Back and the process hooks, on virtual time.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/headless/Headless.h"

namespace wc {
namespace {

// Checks on virtual time how waits, touches, Back, reset hooks and quit hooks behave while a scene
// runs, is paused or is dropped. Small components placed in a scene report what happens to them
// through one shared list, where each entry holds a text and the engine time in microseconds. The
// tests move the headless driver forward, pause or resume the engine between steps, and compare
// the list with the expected entries. The list is a global, so the fixture empties it before a
// test boots its scene.
std::vector<std::pair<std::string, std::int64_t>> events;
void note(const std::string& what) { events.emplace_back(what, engine().nowMicros()); }
// Expected times go through the conversion WaitSeconds itself offers, so exact comparison in
// microseconds is possible.
std::int64_t micros(double s) { return WaitSeconds::toMicros(s); }

// Notes `label` and a step number after each of its waits.
class Steps : public ComponentOf<Steps> {
 public:
  std::string label;
  std::vector<double> waits;
  void start() override { startSequence(run()); }
  // With waits {1.0, 0.5} and label "count" this notes "count begins", then "count1" after 1.0 s
  // and "count2" 0.5 s later. With no waits it notes only the beginning.
  Sequence run() {
    note(label + " begins");
    for (std::size_t i = 0; i < waits.size(); ++i) {
      // Each wait is asked for only after the previous step was noted, so the waits follow one
      // another and do not overlap.
      co_await wait(waits[i]);
      note(label + std::to_string(i + 1));
    }
  }
};

// Takes Back or passes it on, noting either way.
class BackTaker : public ComponentOf<BackTaker> {
 public:
  std::string label;
  bool takes = true;
  // The result decides what follows: false lets the engine offer Back to the next object below,
  // true ends the search here.
  bool onBack() override {
    note(label + (takes ? " takes back" : " passes back"));
    return takes;
  }
};

// Notes touches on its collider.
class Touched : public ComponentOf<Touched> {
 public:
  std::string label;
  void onPointerDown() override { note(label + " touched"); }
};

// Compares the whole text and ignores the time, so a test that needs the moment as well looks at
// the entry itself.
bool happened(const std::string& what) {
  for (auto& e : events)
    if (e.first == what) return true;
  return false;
}

class StandingClockTest : public ::testing::Test {
 protected:
  // Only clears and shuts down. Booting is left to bootWith, because each test brings its own
  // scene design.
  void SetUp() override {
    events.clear();
    engine().shutdown();
  }
  void bootWith(SceneDesign design) {
    engine().registerScene("StandingClockTest", std::move(design));
    engine().registerScene("StandingClockTest other", [](Scene&) {});
    driver.boot("StandingClockTest");
  }
  // Static, so that scene designs without captures can call it. Label and waits are filled in
  // after the component is added, which relies on start running later than add.
  static Steps* steps(Scene& s, const std::string& label, std::vector<double> waits) {
    auto* c = s.add(label.c_str())->add<Steps>();
    c->label = label;
    c->waits = std::move(waits);
    return c;
  }
  headless::Driver driver;
};

// The first wait has 0.3 s left when the pause comes at 0.7 s. The pause lasts until 60.7 s, so
// the step is due at 61.0 s, not at 1.0 s.
TEST_F(StandingClockTest, AWaitResumesWithTheTimeItHadLeftAfterAnyNumberOfPauses) {
  bootWith([](Scene& s) { steps(s, "count", {1.0, 0.5}); });
  driver.advance(0.7);
  engine().pauseScene();
  engine().pauseScene();  // a second pause changes nothing
  EXPECT_TRUE(engine().scenePaused());
  driver.advance(60);
  EXPECT_FALSE(happened("count1"));
  EXPECT_FALSE(engine().nextDue().has_value());  // nothing to wake for while paused

  engine().resumeScene();
  EXPECT_FALSE(engine().scenePaused());
  EXPECT_EQ(engine().nextDue(), micros(60.7 + 0.3));
  // Stops one millisecond short of the due time, so a wait resumed with too little time left would
  // show.
  driver.advance(0.299);
  EXPECT_FALSE(happened("count1"));
  driver.advance(0.001);
  ASSERT_EQ(events.back(), std::make_pair(std::string("count1"), micros(61.0)));

  // A second pause within the next wait: 0.2 s gone, 0.3 s left after it.
  driver.advance(0.2);
  // The engine is at 61.2 s here. Five paused seconds lead to 66.2 s, and the remaining 0.3 s to
  // 66.5 s.
  engine().pauseScene();
  driver.advance(5);
  engine().resumeScene();
  engine().resumeScene();  // a second resume changes nothing
  driver.advance(0.3);
  EXPECT_EQ(events.back(), std::make_pair(std::string("count2"), micros(66.5)));
}

// The panel's steps fall at 1.0 s and 2.0 s although the scene is paused. The board's 0.5 s is
// untouched until the resume at 2.5 s, which puts its step at 3.0 s.
TEST_F(StandingClockTest, OnlyObjectsThatRunWhilePausedGoOnAndTheirWaitsKeepEngineTime) {
  bootWith([](Scene& s) {
    steps(s, "board", {0.5});
    GameObject* panel = s.add("panel", true);
    // Set on the parent alone; the component that waits sits on the child.
    panel->setRunsWhilePaused(true);
    auto* child = panel->addChild(std::make_unique<GameObject>("panel child", true));
    auto* c = child->add<Steps>();  // children of such an object go on as well
    c->label = "panel";
    c->waits = {1.0, 1.0};
  });
  engine().pauseScene();
  driver.advance(2.5);
  EXPECT_EQ(events.size(), 4u);  // both begin; the panel's two steps, not the board's
  EXPECT_TRUE(happened("panel2"));
  EXPECT_FALSE(happened("board1"));
  engine().resumeScene();
  driver.advance(0.5);
  EXPECT_EQ(events.back(), std::make_pair(std::string("board1"), micros(3.0)));
}

// The object wakes at 1 s, inside the pause, and its 0.4 s counts from the resume at 11 s, giving
// 11.4 s.
TEST_F(StandingClockTest, ASequenceStartedWhilePausedCountsItsWaitFromTheResume) {
  bootWith([](Scene& s) {
    GameObject* late = s.add("late");
    late->setActive(false);
    steps(s, "unused", {});
    auto* c = late->add<Steps>();
    c->label = "late";
    c->waits = {0.4};
  });
  engine().pauseScene();
  driver.advance(1);
  // "late" was added first, so it is root 0.
  engine().scene()->roots()[0]->setActive(true);
  driver.frame();  // it starts, paused or not, and runs to its first wait
  EXPECT_TRUE(happened("late begins"));
  driver.advance(10);
  EXPECT_FALSE(happened("late1"));
  engine().resumeScene();
  driver.advance(0.4);
  EXPECT_EQ(events.back(), std::make_pair(std::string("late1"), micros(11.4)));
}

TEST_F(StandingClockTest, ASceneLoadOrABootEndsThePause) {
  bootWith([](Scene& s) { steps(s, "count", {1.0}); });
  engine().pauseScene();
  // No time has passed and the old sequence still has its full second to wait, so a later "count1"
  // shows that the reloaded scene is running.
  engine().loadScene("StandingClockTest");
  driver.frame();
  EXPECT_FALSE(engine().scenePaused());
  driver.advance(1.0);
  EXPECT_TRUE(happened("count1"));

  engine().pauseScene();
  driver.boot("StandingClockTest");
  EXPECT_FALSE(engine().scenePaused());
}

// A panel over the board: its button runs while paused, the board and its own button
// (under the panel's blank part) do not.
class PausedInputTest : public StandingClockTest {
 protected:
  // The base SetUp must come first, since it shuts the engine down. The tests reach the objects by
  // their order here: the cup is root 0, the HUD button root 1, the panel root 2.
  void SetUp() override {
    StandingClockTest::SetUp();
    bootWith([](Scene& s) {
      GameObject* cup = s.add("cup");
      cup->setPosition({0, 0, 0});
      cup->add<Collider>();
      cup->add<Touched>()->label = "cup";
      auto* cupBack = cup->add<BackTaker>();
      cupBack->label = "cup";

      GameObject* hud = s.add("hud button", true);
      hud->setPosition({540, 300, 0});
      hud->size = {200, 100};
      hud->add<Button>()->onClick = [] { note("hud pressed"); };

      GameObject* panel = s.add("panel", true);
      panel->setRunsWhilePaused(true);
      panel->setActive(false);
      auto* panelBack = panel->add<BackTaker>();
      panelBack->label = "panel";
      GameObject* resume = panel->addChild(std::make_unique<GameObject>("resume", true));
      resume->setPosition({540, 1200, 0});
      resume->size = {300, 120};
      resume->add<Button>()->onClick = [] { note("resume pressed"); };
    });
  }
  static GameObject* get(const std::string& name) { return engine().find(name); }
  // The canvas point over the cup, so that a touch can reach it through the canvas path as well as
  // the world path.
  Vec2 cupCanvas() const { return engine().scene()->camera.worldToCanvas({0, 0}); }
};

TEST_F(PausedInputTest, WhilePausedOnlyObjectsThatRunWhilePausedTakeInput) {
  GameObject* panel = engine().scene()->roots()[2].get();
  panel->setActive(true);
  engine().pauseScene();
  driver.frame();

  // The cup and the HUD button are each tried by two routes, so a pause that blocked only one of
  // them would be noticed.
  engine().pointerDownWorld({0, 0});
  engine().pointerDownCanvas(cupCanvas());
  engine().press(get("hud button"));
  engine().pointerDownCanvas({540, 300});
  engine().back();
  driver.frame();
  EXPECT_FALSE(happened("cup touched"));
  EXPECT_FALSE(happened("hud pressed"));
  EXPECT_TRUE(happened("panel takes back"));
  EXPECT_FALSE(happened("cup takes back"));

  engine().pointerDownCanvas({540, 1200});
  driver.frame();
  EXPECT_TRUE(happened("resume pressed"));

  // Starts the list afresh, so the checks below see only what happens after the resume.
  events.clear();
  panel->setActive(false);
  engine().resumeScene();
  engine().pointerDownWorld({0, 0});
  engine().press(get("hud button"));
  engine().back();
  driver.frame();
  EXPECT_TRUE(happened("cup touched"));
  EXPECT_TRUE(happened("hud pressed"));
  EXPECT_TRUE(happened("cup takes back"));
}

TEST_F(PausedInputTest, BackGoesToTheTopmostTakerAndOnlyToShownObjects) {
  // Hidden, the panel is not offered Back.
  engine().back();
  driver.frame();
  EXPECT_EQ(events.size(), 1u);
  EXPECT_TRUE(happened("cup takes back"));

  // Shown, it is drawn last, so it is offered first; passing, the cup below gets it.
  events.clear();
  GameObject* panel = engine().scene()->roots()[2].get();
  panel->setActive(true);
  panel->get<BackTaker>()->takes = false;
  engine().back();
  driver.frame();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].first, "panel passes back");
  EXPECT_EQ(events[1].first, "cup takes back");

  // Nobody takes it: nothing happens, and nothing breaks.
  events.clear();
  // Now both takers pass, so the two entries are two refusals.
  engine().scene()->roots()[0]->get<BackTaker>()->takes = false;
  engine().back();
  driver.frame();
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(StandingClockTest, ProcessResetRunsEachKeyOnceAndDropsTheScene) {
  bootWith([](Scene& s) { steps(s, "count", {1.0}); });
  int a = 0, b = 0;
  engine().onProcessReset("test a", [&] { ++a; });
  engine().onProcessReset("test b", [&] { ++b; });
  // Had this been added beside the first hook, a would end at 11; run twice, it would end at 20.
  engine().onProcessReset("test a", [&] { a += 10; });  // replaces, does not add
  engine().setCatchBack(true);
  engine().pauseScene();
  engine().resetProcess();
  EXPECT_EQ(a, 10);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(engine().scene(), nullptr);
  EXPECT_FALSE(engine().nextDue().has_value());
  EXPECT_FALSE(engine().scenePaused());
  EXPECT_FALSE(engine().catchesBack());
  // The hooks refer to local variables of this test while the engine lives on, so they are
  // replaced with null before the variables go.
  engine().onProcessReset("test a", nullptr);
  engine().onProcessReset("test b", nullptr);
}

// The hook asks for the quit hooks again while it is running. Without a guard in the engine that
// would recurse without end; with it the count stays at 1.
TEST_F(StandingClockTest, QuitHooksRunOnceEvenWhenAHookQuitsAgain) {
  bootWith([](Scene&) {});
  int saves = 0;
  engine().onQuit("test save", [&] {
    ++saves;
    engine().runQuitHooks();
  });
  engine().runQuitHooks();
  EXPECT_EQ(saves, 1);
  engine().onQuit("test save", nullptr);
}

}  // namespace
}  // namespace wc
