// Portrait and landscape layouts: the window's shape picks one for a screen that has both;
// the objects, their state and their timed sequences stay, only placements change.
#include <gtest/gtest.h>

#include "HumanMatch.h"
#include "platform/Engine.h"
#include "platform/headless/Headless.h"

namespace wc {
namespace {

// Reshapes the window under live scenes and checks that placements, camera and hit tests follow
// while text and timers carry on. One probe scene is registered both with and without a landscape
// layout; the fixture's tests boot one, set a window shape and read the result back from the
// engine. The last test does the same to a whole match set up by HumanMatch. This flag is set by
// the probe's timed sequence and cleared by SetUp before each fixture test.
bool waited = false;
class WaitTwoSeconds : public ComponentOf<WaitTwoSeconds> {
 public:
  // The wait counts from the component's start. Had a turn of the window rebuilt the scene one
  // second in, a new wait would begin and the flag would still be false at two seconds.
  void start() override { startSequence(run()); }
  Sequence run() {
    co_await wait(2.0);
    waited = true;
  }
};

// Portrait values go straight onto the objects and landscape ones into otherLayout, whatever
// `landscape` says, so the scene's flag alone decides whether they are used. The cup has no second
// placement: only the camera moves it on the canvas.
void designProbe(Scene& s, bool landscape) {
  s.camera.anchor = {540, 960};
  s.camera.pixelsPerUnit = 100;
  s.landscape = landscape;
  s.landscapeCamera.anchor = {500, 540};
  s.landscapeCamera.pixelsPerUnit = 80;

  GameObject* b = s.add("B", true);
  b->setPosition({540, 1700, 0});
  b->size = {400, 150};
  b->add<Button>();
  b->otherLayout = Placement{{1500, 900, 0}, {500, 180}};
  GameObject* t = s.add("T", true);
  t->setPosition({540, 200, 0});
  auto* text = t->add<Text>();
  text->fontSize = 40;
  text->box = {900, 100};
  t->otherLayout = Placement{{1500, 150, 0}, {}, 60, {700, 120}};
  GameObject* cup = s.add("cup");
  cup->add<Collider>()->radius = 0.5f;
  cup->add<WaitTwoSeconds>();
}

class LayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    waited = false;
    engine().registerScene("Layout both", [](Scene& s) { designProbe(s, true); });
    engine().registerScene("Layout portrait only", [](Scene& s) { designProbe(s, false); });
  }
  headless::Driver d;
};

TEST_F(LayoutTest, AWideWindowShowsTheLandscapePlacementsAndATallOneThePortraitOnes) {
  d.boot("Layout both");
  GameObject* b = engine().find("B");
  GameObject* t = engine().find("T");
  t->get<Text>()->setText("Player 2's\nTurn");
  // The second round enters landscape from a portrait reached by swapping back, so it fails if the
  // first round lost either set of values.
  for (int turn = 0; turn < 2; ++turn) {
    SCOPED_TRACE(turn);
    engine().setWindowShape(1024, 768);
    EXPECT_EQ(engine().layout(), Layout::Landscape);
    EXPECT_EQ(engine().canvas(), (Vec2{1920, 1080}));
    EXPECT_EQ(b->position(), (Vec3{1500, 900, 0}));
    EXPECT_EQ(b->size, (Vec2{500, 180}));
    EXPECT_EQ(t->get<Text>()->fontSize, 60);
    EXPECT_EQ(t->get<Text>()->box, (Vec2{700, 120}));
    EXPECT_EQ(engine().buttonAt({1500, 900}), b);
    EXPECT_EQ(engine().buttonAt({540, 1700}), nullptr);
    // The landscape anchor is where the cup is drawn. Under the portrait camera this point would
    // lie 420 pixels from the anchor in height, 4.2 units at 100 pixels a unit, well outside the
    // 0.5 radius.
    EXPECT_EQ(engine().colliderAt(engine().scene()->camera.canvasToWorld({500, 540})), engine().find("cup"));

    engine().setWindowShape(844, 390);  // still wide: nothing moves
    EXPECT_EQ(b->position(), (Vec3{1500, 900, 0}));

    engine().setWindowShape(390, 844);
    EXPECT_EQ(engine().layout(), Layout::Portrait);
    EXPECT_EQ(engine().canvas(), (Vec2{1080, 1920}));
    EXPECT_EQ(b->position(), (Vec3{540, 1700, 0}));
    EXPECT_EQ(b->size, (Vec2{400, 150}));
    EXPECT_EQ(t->get<Text>()->fontSize, 40);
    EXPECT_EQ(engine().scene()->camera.anchor, (Vec2{540, 960}));
    EXPECT_EQ(engine().buttonAt({540, 1700}), b);
  }
  EXPECT_EQ(engine().find("B"), b) << "the same objects";
  EXPECT_EQ(t->get<Text>()->text(), "Player 2's\nTurn") << "with their state";
}

TEST_F(LayoutTest, TurningTheWindowKeepsTimedSequencesOnTime) {
  d.boot("Layout both");
  d.advance(1.0);
  engine().setWindowShape(1024, 768);
  // 1.0 + 0.999 stops one millisecond short of the wait, and the next turn of the window falls in
  // that gap; the last 0.001 must then end it.
  d.advance(0.999);
  EXPECT_FALSE(waited);
  engine().setWindowShape(768, 1024);
  d.advance(0.001);
  EXPECT_TRUE(waited);
}

TEST_F(LayoutTest, AScreenWithoutALandscapeLayoutStaysPortraitInAWideWindow) {
  // Set before the boot, so this checks the layout chosen as a scene loads, not a change of shape.
  engine().setWindowShape(1024, 768);
  d.boot("Layout portrait only");
  EXPECT_EQ(engine().layout(), Layout::Portrait);
  EXPECT_EQ(engine().canvas(), (Vec2{1080, 1920}));
  EXPECT_EQ(engine().find("B")->position(), (Vec3{540, 1700, 0}));
  // The next screen has one: it starts in landscape.
  engine().loadScene("Layout both");
  d.frame();
  EXPECT_EQ(engine().layout(), Layout::Landscape);
  EXPECT_EQ(engine().find("B")->position(), (Vec3{1500, 900, 0}));
  engine().setWindowShape(800, 800);  // a square window is not wide
  EXPECT_EQ(engine().layout(), Layout::Portrait);
}

// A tablet turned in the middle of a move: the selection, its targets, the countdown and
// the turn all stay, and touches land on the board where the new layout draws it.
TEST(LayoutMatch, TurningTheScreenMidMatchKeepsEverything) {
  testing::HumanMatch m;
  m.d.advance(1.0);
  const std::string turn = testing::HumanMatch::status();
  // A touch where the layout shown draws the cell.
  auto tapCell = [&](Cell c) {
    // HumanMatch::touch hands the engine a world position; this goes through the canvas, so the
    // camera of the current layout takes part.
    engine().pointerDownCanvas(engine().scene()->camera.worldToCanvas({rules::cellCoord(c.x), rules::cellCoord(c.y)}));
    m.d.frame();
  };
  engine().setWindowShape(1024, 768);
  ASSERT_EQ(engine().layout(), Layout::Landscape);
  tapCell({2, 0});  // one of the mover's own cups
  const std::set<Cell> targets = testing::HumanMatch::markers();
  ASSERT_TRUE(targets.count({2, 1})) << "a touch on a cup in landscape selects it";
  const auto selected = testing::HumanMatch::cellsTagged("clicked");
  engine().setWindowShape(768, 1024);
  EXPECT_EQ(testing::HumanMatch::markers(), targets);
  EXPECT_EQ(testing::HumanMatch::cellsTagged("clicked"), selected);
  EXPECT_EQ(testing::HumanMatch::status(), turn);

  tapCell({2, 1});  // in portrait
  EXPECT_EQ(testing::HumanMatch::boardAt({2, 1}), 3) << "the cup moved";
  ASSERT_EQ(testing::HumanMatch::status(), "Challenge?\n4");
  engine().setWindowShape(1024, 768);
  // Two seconds on, the wait object still stands; after five more, seven in all, it is gone, so
  // neither turn of the window stopped the countdown.
  m.d.advance(2.0);
  EXPECT_TRUE(testing::HumanMatch::waiting()) << "the countdown runs on";
  engine().setWindowShape(768, 1024);
  m.d.advance(5.0);
  EXPECT_FALSE(testing::HumanMatch::waiting());
  EXPECT_NE(testing::HumanMatch::status(), turn) << "the turn passed on time";
}

}  // namespace
}  // namespace wc
