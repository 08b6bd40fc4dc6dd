// Touches from a real screen (the window's and the page's path into the engine): one finger
// at a time, and no button pressed by a tap that went down before the shown buttons changed,
// within 300 ms after, or within 400 ms after near the tap before the change (a slow double
// tap). The test path (press, pointerDownCanvas) keeps its exact timing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "menus/MatchOptionsScreen.h"
#include "platform/Engine.h"
#include "platform/headless/Headless.h"
#include "scenes/Program.h"
#include "scenes/SceneDesigns.h"
#include "support/Seating.h"

namespace wc {
namespace {

// Two screens whose buttons sit at the same place: "A" on the first leads to the second,
// "B" on the second counts its presses.
int bPresses = 0;
void designFirst(Scene& s) {
  GameObject* a = s.add("A", true);
  a->setPosition({540, 960, 0});
  a->size = {400, 200};
  a->add<Button>()->onClick = [] { engine().loadScene("TapGuard second"); };
}
void designSecond(Scene& s) {
  GameObject* b = s.add("B", true);
  b->setPosition({540, 960, 0});
  b->size = {400, 200};
  b->add<Button>()->onClick = [] { ++bPresses; };
}

class TapGuardEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    bPresses = 0;
    engine().registerScene("TapGuard first", designFirst);
    engine().registerScene("TapGuard second", designSecond);
  }
  void tap(int finger, bool lift = true) {
    engine().fingerDown(finger, {540, 960});
    if (lift) engine().fingerUp(finger);
    d.frame();
  }
  headless::Driver d;
};

TEST_F(TapGuardEngine, ATapSoonAfterTheScreenChangedPressesNothingThereLongerAtThePlaceOfTheLastTap) {
  struct Case {
    double after;
    float dx;  // from where the tap that changed the screen went down
    int presses;
  };
  // B spans 200 px either side of the first tap; 180 px off is another place on it.
  for (const Case c : {Case{0.0, 0, 0}, Case{0.1, 0, 0}, Case{0.299, 0, 0}, Case{0.3, 0, 0}, Case{0.399, 0, 0},
                       Case{0.4, 0, 1}, Case{2.0, 0, 1}, Case{0.299, 180, 0}, Case{0.3, 180, 1}, Case{0.3, 140, 0},
                       Case{0.399, -140, 0}, Case{0.35, -180, 1}}) {
    SCOPED_TRACE(::testing::Message() << c.after << " s, " << c.dx << " px");
    bPresses = 0;
    d.boot("TapGuard first");
    tap(1);  // the first screen has nothing before it: pressed at once
    ASSERT_EQ(engine().sceneName(), "TapGuard second");
    d.advance(c.after);
    engine().fingerDown(2, {540 + c.dx, 960});
    engine().fingerUp(2);
    d.frame();
    EXPECT_EQ(bPresses, c.presses);
  }
}

TEST_F(TapGuardEngine, AFingerThatWentDownBeforeTheButtonsChangedPressesNothing) {
  d.boot("TapGuard second");
  d.advance(1.0);
  engine().fingerDown(1, {540, 960});  // down at this instant, handled at the next frame,
  engine().fingerUp(1);
  d.clock.now += 500000;  // which comes late, after another button appeared
  GameObject* c = engine().scene()->add("C", true);
  c->setPosition({540, 300, 0});
  c->size = {400, 200};
  c->add<Button>();
  d.frame();
  EXPECT_EQ(bPresses, 0);
  d.advance(0.5);
  tap(2);
  EXPECT_EQ(bPresses, 1) << "a tap of its own, long after";
}

TEST_F(TapGuardEngine, ASecondFingerPressesNothingWhileTheFirstIsDown) {
  d.boot("TapGuard second");
  tap(1, false);
  tap(2);
  tap(3);
  EXPECT_EQ(bPresses, 1) << "fingers that went down beside the first one";
  tap(1, false);  // the first finger reported down again was lifted unheard: a new touch
  EXPECT_EQ(bPresses, 2);
  tap(4);
  EXPECT_EQ(bPresses, 2);
  engine().fingersLost();  // the window lost its touches
  tap(5, false);
  EXPECT_EQ(bPresses, 3);
  tap(TapGuard::kMouse);  // the mouse is one pointer of its own, never a second finger
  tap(TapGuard::kMouse);
  EXPECT_EQ(bPresses, 5);
}

TEST_F(TapGuardEngine, TestPressesAndCanvasTouchesKeepTheirExactTiming) {
  d.boot("TapGuard first");
  engine().press(engine().find("A"));
  d.frame();
  engine().pointerDownCanvas({540, 960});
  d.frame();
  engine().press(engine().find("B"));
  d.frame();
  EXPECT_EQ(bPresses, 2);
}

// Every button of every screen, tapped the way people do: twice in quick succession, and
// with a second finger on every button of the screen it leads to. Each tap presses once.
class TapGuardScreens : public ::testing::Test {
 protected:
  struct Screen {
    const char* name;
    std::function<void(headless::Driver&)> reach;
  };
  static std::vector<Screen> screens() {
    auto at = [](const char* scene) { return [scene](headless::Driver& d) { d.boot(scene); }; };
    return {
        {"Splash", at("Splash")},
        {"Menu with the consent panel", at("Menu")},
        {"Menu",
         [](headless::Driver& d) {
           d.boot("Menu");
           engine().press(engine().find("Button yes"));
           d.frame();
         }},
        {"Setting 1", at("Setting 1")},
        {"Setting 2", at("Setting 2")},
        {"How to 1", at("How to 1")},
        {"How to 2", at("How to 2")},
        {"How to 3", at("How to 3")},
        {"Credits", at("Credits")},
        {"Dezadu", at("Dezadu")},
        {"Game, a computer's move open to challenge",
         [](headless::Driver& d) {
           testing::seatPlayers(MatchLayout::TwoPlayers, {0, 1, 0, 0});
           d.boot("Game");
           for (int i = 0; i < 200 && !engine().find("Button challenge"); ++i) d.advance(0.05);
           if (!engine().find("Button challenge")) ADD_FAILURE() << "the computer made no move to challenge";
         }},
    };
  }

  // Where a tap on each shown button lands (the topmost button at its centre), by name.
  static std::vector<std::pair<std::string, Vec2>> targets() {
    std::vector<std::pair<std::string, Vec2>> out;
    engine().forEachShown([&](GameObject& o) {
      if (!o.ui() || !o.get<Button>()) return;
      const Vec2 c{o.position().x, o.position().y};
      if (engine().buttonAt(c) == &o) out.push_back({o.name(), c});
    });
    return out;
  }
  static std::string buttonNames() {
    std::string s;
    for (auto& [name, at] : targets()) s += name + ";";
    return s;
  }
  // Everything a press can change: the screen, what it shows, and what went to the services.
  static std::string outcome(const headless::Driver& d) {
    std::string s = engine().sceneName();
    engine().forEachShown([&](GameObject& o) {
      s += "|" + o.name();
      if (auto* t = o.get<Text>()) s += "=" + t->text();
      if (auto* i = o.get<Image>())
        for (float ch : {i->color().r, i->color().g, i->color().b}) s += "," + std::to_string(Color::channel8(ch));
    });
    s += "|consents " + std::to_string(d.ads.consents.size()) + " adverts " + std::to_string(d.ads.interstitials) +
         " links " + std::to_string(d.system.links.size()) + (d.system.quitRequested ? " quit" : "");
    return s;
  }

  static void freshProgram() {
    resetProgramState();
    registerScenes(engine());
    matchOptions().cups = CupCount::Three;
    matchOptions().layout = MatchLayout::TwoPlayers;
  }
  struct Played {
    std::string outcome;
    bool changed;  // the first tap changed the shown buttons
  };
  // From a fresh program on `screen`, a tap on `at` by finger 1, then `more` 0.1 s later.
  static Played play(const Screen& screen, Vec2 at, bool holdFirst,
                     const std::function<void(headless::Driver&)>& more) {
    freshProgram();
    headless::Driver d;
    screen.reach(d);
    d.advance(0.5);
    const std::string before = buttonNames();
    engine().fingerDown(1, at);
    if (!holdFirst) engine().fingerUp(1);
    d.frame();
    d.advance(0.1);
    const bool changed = buttonNames() != before;
    if (more) more(d);
    return {outcome(d), changed};
  }
  // Taps by a finger at every button shown now, each lifted again.
  static void tapEveryButton(headless::Driver& d, int finger) {
    for (auto& [name, at] : targets()) {
      engine().fingerDown(finger, at);
      engine().fingerUp(finger);
      d.frame();
    }
  }
};

TEST_F(TapGuardScreens, ADoubleTapOrASecondFingerPressesOneButtonOnce) {
  int changing = 0;
  for (const Screen& screen : screens()) {
    std::vector<std::pair<std::string, Vec2>> buttons;
    {
      freshProgram();
      headless::Driver d;
      screen.reach(d);
      d.advance(0.5);
      buttons = targets();
    }
    ASSERT_FALSE(buttons.empty()) << screen.name;
    for (auto& [name, at] : buttons) {
      SCOPED_TRACE(std::string(screen.name) + " / " + name);
      const Played once = play(screen, at, false, nullptr);
      // On a screen the tap changed, the second tap lands on nothing it may press; on one
      // it left as it was, a second tap is a second press of its own.
      if (once.changed) {
        ++changing;
        EXPECT_EQ(play(screen, at, false, [](headless::Driver& d) { tapEveryButton(d, 1); }).outcome, once.outcome)
            << "a second tap pressed a button of the next screen";
        // A slow double tap: the second tap at the same place, up to 400 ms after the first.
        for (double later : {0.1, 0.2, 0.29}) {
          EXPECT_EQ(play(screen, at, false,
                         [at = at, later](headless::Driver& d) {
                           d.advance(later);
                           engine().fingerDown(1, at);
                           engine().fingerUp(1);
                           d.frame();
                         })
                        .outcome,
                    once.outcome)
              << "the second tap of a slow double tap, " << 0.1 + later << " s after the first, pressed";
        }
      }
      EXPECT_EQ(play(screen, at, true, [](headless::Driver& d) { tapEveryButton(d, 2); }).outcome, once.outcome)
          << "a second finger pressed a button";
    }
  }
  EXPECT_GE(changing, 20) << "most buttons lead to another screen or panel";
}

}  // namespace
}  // namespace wc
