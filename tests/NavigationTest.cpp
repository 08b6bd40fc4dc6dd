// The splash, the navigation buttons of every screen, the interstitial, links and quit,
// and the fit of every screen on the portrait canvas.
#include <functional>
#include <vector>

#include "BuildInfo.h"
#include "LinkSettings.h"
#include "MenusFixture.h"
#include "menus/MatchOptionsScreen.h"
#include "platform/Engine.h"
#include "scenes/SceneDesigns.h"

namespace wc::test {
namespace {

class NavigationTest : public MenusTest {};

TEST_F(NavigationTest, SplashGivesWayToTheMenuAfterThreeSeconds) {
  boot(scenes::kFirstScene);
  // One millisecond short of three seconds the splash must still stand; the next millisecond
  // completes them.
  d.advance(2.999);
  EXPECT_EQ(engine().sceneName(), scenes::kFirstScene);
  d.advance(0.001);
  EXPECT_EQ(engine().sceneName(), "Menu");
  EXPECT_EQ(d.ads.interstitials, 0) << "the splash is not a return to the menu";
  // Nothing left over from the splash may load another scene later on.
  d.advance(10);
  EXPECT_EQ(engine().sceneName(), "Menu");
}

TEST_F(NavigationTest, ATouchAClickOrAKeyOnTheSplashGoesToTheMenuAtOnce) {
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"a touch",
       [] {
         engine().fingerDown(3, {200, 1700});
       }},
      {"a click",
       [] {
         engine().fingerDown(TapGuard::kMouse, {900, 200});
       }},
      {"a key", [] { engine().key(Key::Space); }},
      {"a letter typed", [] { engine().type('Q'); }},
  };
  for (const Case& c : cases) {
    for (double after : {0.0, 0.5, 2.9}) {
      SCOPED_TRACE(::testing::Message() << c.what << " after " << after << " s");
      resetProgramState();
      boot(scenes::kFirstScene);
      d.advance(after);
      c.act();
      d.frame();
      EXPECT_EQ(engine().sceneName(), "Menu");
      EXPECT_EQ(d.ads.interstitials, 0);
    }
  }
  // Both layouts: the whole screen takes the touch.
  resetProgramState();
  engine().setWindowShape(844, 390);
  boot(scenes::kFirstScene);
  engine().fingerDown(1, {1850, 1000});
  d.frame();
  EXPECT_EQ(engine().sceneName(), "Menu");
  engine().setWindowShape(390, 844);
}

// The splash and the menu show the title the window, the desktop entry and the metadata
// carry (the build's one title).
TEST_F(NavigationTest, SplashAndMenuShowTheGamesOneTitle) {
  for (const char* scene : {scenes::kFirstScene, "Menu"}) {
    boot(scene);
    GameObject* title = engine().find("Text title");
    ASSERT_TRUE(title && title->get<Text>()) << scene;
    EXPECT_EQ(title->get<Text>()->text(), build::kTitle) << scene;
  }
}

TEST_F(NavigationTest, EveryNavigationButtonLoadsItsScreen) {
  struct Case {
    const char* from;
    const char* button;
    const char* to;
  };
  const Case cases[] = {
      {"Menu", "Button Setting1", "Setting 1"},
      {"Menu", "Button Howto1", "How to 1"},
      {"Menu", "Button Credits", "Credits"},
      {"Menu", "Button Mgame", "Dezadu"},
      {"Setting 1", "Button Setting2", "Setting 2"},
      {"Setting 1", "Button Menu", "Menu"},
      {"Setting 2", "Button Setting1", "Setting 1"},
      {"Setting 2", "Button Game", "Game"},
      {"How to 1", "Button Howto2", "How to 2"},
      {"How to 1", "Button Menu", "Menu"},
      {"How to 2", "Button Howto1", "How to 1"},
      {"How to 2", "Button Howto3", "How to 3"},
      {"How to 3", "Button Howto2", "How to 2"},
      {"How to 3", "Button Menu", "Menu"},
      {"Credits", "Button Menu", "Menu"},
      {"Dezadu", "Button Menu", "Menu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " / " + c.button);
    resetProgramState();
    matchOptions().cups = CupCount::Three;  // a match can start from "Setting 2"
    matchOptions().layout = MatchLayout::TwoPlayers;
    boot(c.from);
    const int before = d.ads.interstitials;
    ASSERT_TRUE(press(c.button));
    EXPECT_EQ(engine().sceneName(), c.to);
    // Only the way back to the menu asks for the full-screen advert, once per press.
    EXPECT_EQ(d.ads.interstitials - before, std::string(c.button) == "Button Menu" ? 1 : 0);
  }
}

TEST_F(NavigationTest, GameButtonStartsTheMatchWithTheLastChosenSettings) {
  boot("Menu");
  ASSERT_TRUE(pressAll({"Button Setting1", "Button 6 player", "Button 22player", "Button Setting2", "Button Game"}));
  ASSERT_EQ(engine().sceneName(), "Game");
  EXPECT_EQ(engine().findWithTag("unclicked").size(), 24u);
  EXPECT_EQ(matchOptions().cups, CupCount::Six);
  EXPECT_EQ(matchOptions().layout, MatchLayout::TwoTeams);
}

TEST_F(NavigationTest, LinksOpenTheirBuildSettingAndNothingElse) {
  struct Case {
    const char* button;
    const char* url;
  };
  const Case cases[] = {
      {"Button tolvane", links::kTolvane},   {"Button merrowind", links::kMerrowind},
      {"Button facebook", links::kFacebook}, {"Button instagram", links::kInstagram},
      {"Button twitter", links::kTwitter},   {"Button youtube", links::kYoutube},
      {"Button site", links::kSite},
  };
  // Booted once for the whole table: opening a link must leave the screen standing, ready for the
  // next button.
  boot("Dezadu");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Emptied for each row, so the comparison with a one-element list also catches a second link
    // opened by the same press.
    d.system.links.clear();
    ASSERT_TRUE(press(c.button));
    EXPECT_EQ(d.system.links, std::vector<std::string>{c.url});
    EXPECT_EQ(engine().sceneName(), "Dezadu");
  }
  EXPECT_EQ(d.ads.interstitials, 0);
  EXPECT_FALSE(d.system.quitRequested);
}

TEST_F(NavigationTest, QuitAsksTheSystemToQuit) {
  boot("Menu");
  ASSERT_TRUE(press("Button quit"));
  EXPECT_TRUE(d.system.quitRequested);
}

// In both layouts, on phones and tablets, every shown button lies inside the canvas (the
// match's inside the window), is the topmost button at its own centre (nothing covers it),
// and no two shown texts on a screen share a spot.
TEST_F(NavigationTest, EveryScreenFitsItsCanvasInBothLayouts) {
  struct Screen {
    const char* name;
    int layout;  // for "Setting 2"
  };
  const Screen screens[] = {{scenes::kFirstScene, 0},
                            {"Menu", 0},
                            {"Setting 1", 0},
                            {"Setting 2", 1},
                            {"Setting 2", 2},
                            {"Setting 2", 3},
                            {"How to 1", 0},
                            {"How to 2", 0},
                            {"How to 3", 0},
                            {"Credits", 0},
                            {"Dezadu", 0},
                            {"Game", 1},
                            {"Game", 3}};
  // Phones and tablets, upright and lying down.
  const Vec2 windows[] = {{390, 844}, {844, 390}, {820, 1180}, {1180, 820}};
  for (const Screen& sc : screens)
    for (const Vec2 window : windows) {
      const bool wide = window.x > window.y;
      SCOPED_TRACE(std::string(sc.name) + " " + std::to_string(sc.layout) + " " + std::to_string(int(window.x)) + "x" +
                   std::to_string(int(window.y)));
      engine().setWindowShape(window.x, window.y);
      resetProgramState();
      matchOptions().layout = static_cast<MatchLayout>(sc.layout);
      d.prefs.values["track"] = 1;  // the consent panel answered, so the menu is uncovered
      matchOptions().cups = CupCount::Three;
      boot(sc.name);
      EXPECT_EQ(engine().layout(), wide ? Layout::Landscape : Layout::Portrait);
      // The match uses the room beside the canvas on a tablet; the other screens keep to it.
      const View view = engine().view();
      const bool roomy = std::string(sc.name) == "Game";
      const Vec2 from = roomy ? view.origin : Vec2{0, 0};
      const Vec2 to = roomy ? Vec2{view.right(), view.bottom()} : engine().canvas();
      int buttons = 0;
      std::vector<GameObject*> texts;
      engine().forEachShown([&](GameObject& o) {
        if (!o.ui()) return;
        Vec3 p = o.position();
        if (o.fillsView) {  // a veil: the whole window, past the canvas
          EXPECT_EQ(o.size, engine().view().size) << o.name();
          return;
        }
        EXPECT_GE(p.x - o.size.x / 2, from.x - 0.01f) << o.name();
        EXPECT_LE(p.x + o.size.x / 2, to.x + 0.01f) << o.name();
        EXPECT_GE(p.y - o.size.y / 2, from.y - 0.01f) << o.name();
        EXPECT_LE(p.y + o.size.y / 2, to.y + 0.01f) << o.name();
        if (o.get<Button>()) {
          ++buttons;
          EXPECT_EQ(engine().buttonAt({p.x, p.y}), &o) << o.name() << " is covered";
        }
        if (auto* t = o.get<Text>(); t && t->enabled() && !t->text().empty()) texts.push_back(&o);
      });
      if (std::string(sc.name) != scenes::kFirstScene && std::string(sc.name) != "Game") {
        EXPECT_GT(buttons, 0);
      }
      for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
          Vec3 a = texts[i]->position(), b = texts[j]->position();
          bool apart = std::abs(a.x - b.x) * 2 >= texts[i]->size.x + texts[j]->size.x ||
                       std::abs(a.y - b.y) * 2 >= texts[i]->size.y + texts[j]->size.y;
          EXPECT_TRUE(apart) << texts[i]->name() << " overlaps " << texts[j]->name() << " at " << a.x << "," << a.y
                             << " " << texts[i]->size.x << "x" << texts[i]->size.y << " / " << b.x << "," << b.y << " "
                             << texts[j]->size.x << "x" << texts[j]->size.y;
        }
    }
}

}  // namespace
}  // namespace wc::test
