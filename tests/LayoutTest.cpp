// Portrait and landscape layouts: the window's shape picks one for a screen that has both;
// the objects, their state and their timed sequences stay, only placements change.
#include <gtest/gtest.h>

#include "HumanMatch.h"
#include "platform/Engine.h"
#include "platform/headless/Headless.h"
#include "scenes/LandscapeKit.h"
#include "scenes/MatchRoom.h"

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

// The view is the canvas widened or made taller about its middle to the window's shape; a veil
// takes all of it, and a design that follows the view hears of each change once.
TEST_F(LayoutTest, TheViewTakesTheWindowsShapeAndVeilsFillIt) {
  int fits = 0;
  View told;
  engine().registerScene("Layout veiled", [&](Scene& s) {
    designProbe(s, true);
    GameObject* veil = s.add("Veil", true);
    veil->setPosition({540, 960, 0});
    veil->size = {1080, 1920};
    veil->add<Button>();
    veil->fillsView = true;
    veil->otherLayout = Placement{{960, 540, 0}, {1920, 1080}};
    s.fitView = [&](const View& v) {
      ++fits;
      told = v;
    };
  });
  struct Case {
    Vec2 window;
    View view;
  };
  const Case cases[] = {
      {{1080, 1920}, {{0, 0}, {1080, 1920}}},              // the canvas's own shape
      {{540, 960}, {{0, 0}, {1080, 1920}}},                // the same, smaller
      {{390, 844}, {{0, -208.6154f}, {1080, 2337.2307f}}},  // a tall phone: room above and below
      {{820, 1180}, {{-127.1186f, 0}, {1334.2373f, 1920}}},  // a tablet: room beside
      {{844, 390}, {{-208.6154f, 0}, {2337.2307f, 1080}}},  // a phone lying down
      {{1180, 820}, {{0, -127.1186f}, {1920, 1334.2373f}}},  // a tablet lying down
  };
  d.boot("Layout veiled");
  EXPECT_EQ(fits, 1) << "once as the scene is placed";
  GameObject* veil = engine().find("Veil");
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.window.x << "x" << c.window.y);
    engine().setWindowShape(c.window.x, c.window.y);
    const View v = engine().view();
    EXPECT_NEAR(v.origin.x, c.view.origin.x, 0.01f);
    EXPECT_NEAR(v.origin.y, c.view.origin.y, 0.01f);
    EXPECT_NEAR(v.size.x, c.view.size.x, 0.01f);
    EXPECT_NEAR(v.size.y, c.view.size.y, 0.01f);
    EXPECT_EQ(told, v);
    EXPECT_EQ(veil->size, v.size);
    EXPECT_EQ((Vec2{veil->position().x, veil->position().y}), v.centre());
    EXPECT_EQ(engine().buttonAt(v.origin), veil) << "the veil takes a touch in the room past the canvas";
  }
  const int before = fits;
  engine().setWindowShape(1180, 820);
  engine().setWindowShape(0, 0);  // a minimised window: nothing changes
  EXPECT_EQ(fits, before) << "an unchanged view is not laid out again";
  EXPECT_EQ(engine().view().size.y, told.size.y);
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

// On a tablet the match uses the room beside the canvas: the board grows (up to 95 % of the
// shorter side), the status, hint and buttons stand beside it inside the window and off the
// board, the challenge panel still covers the board, and a touch lands on the cup drawn there.
// On a phone every object stands where the design put it.
TEST(LayoutMatch, OnATabletTheBoardGrowsIntoTheRoomBesideIt) {
  struct Box {
    float l, t, r, b;
    bool overlaps(const Box& o) const { return l < o.r && o.l < r && t < o.b && o.t < b; }
    bool inside(const Box& o) const { return l >= o.l - 0.01f && t >= o.t - 0.01f && r <= o.r + 0.01f && b <= o.b + 0.01f; }
  };
  auto boxOf = [](const char* name) {  // shown or not
    GameObject* o = kit::named(*engine().scene(), name);
    const Vec3 p = o->position();
    return Box{p.x - o->size.x / 2, p.y - o->size.y / 2, p.x + o->size.x / 2, p.y + o->size.y / 2};
  };
  struct Case {
    Vec2 window;
    float share;  // the board's side against the view's shorter side
  };
  const Case cases[] = {{{820, 1180}, 0.95f}, {{768, 1024}, 0.907f}, {{1180, 820}, 0.944f}, {{1024, 768}, 0.875f}};
  testing::HumanMatch m;
  m.d.advance(1.0);
  const char* beside[] = {"Text Status", "Text hint", "Button challenge", "Button play again", "Button exit",
                          "Button pause"};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.window.x << "x" << c.window.y);
    engine().setWindowShape(c.window.x, c.window.y);
    const View v = engine().view();
    const Camera& cam = engine().scene()->camera;
    const float side = 5.70f * cam.pixelsPerUnit;
    EXPECT_NEAR(side / std::min(v.size.x, v.size.y), c.share, 0.002f);
    EXPECT_FLOAT_EQ(side, scenes::boardSide(v, engine().layout()));
    const Box board{cam.anchor.x - side / 2, cam.anchor.y - side / 2, cam.anchor.x + side / 2, cam.anchor.y + side / 2};
    const Box window{v.origin.x, v.origin.y, v.right(), v.bottom()};
    EXPECT_TRUE(board.inside(window));
    for (const char* name : beside) {
      EXPECT_TRUE(boxOf(name).inside(window)) << name;
      EXPECT_FALSE(boxOf(name).overlaps(board)) << name << " is on the board";
    }
    EXPECT_FALSE(boxOf("Button pause").overlaps(boxOf("Text Status")));
    EXPECT_TRUE(board.inside(boxOf("Challenge bg"))) << "the panel covers the board";
    // A cup where the layout draws it: one of the mover's own, which shows its targets.
    engine().pointerDownCanvas(cam.worldToCanvas({rules::cellCoord(2), rules::cellCoord(0)}));
    m.d.frame();
    EXPECT_TRUE(testing::HumanMatch::markers().count({2, 1})) << "a touch on the cup drawn there selects it";
    engine().pointerDownCanvas(cam.worldToCanvas({rules::cellCoord(2), rules::cellCoord(0)}));
    m.d.frame();  // and a second touch lets it go
  }
  engine().setWindowShape(390, 844);
  const Camera& cam = engine().scene()->camera;
  EXPECT_EQ(cam.anchor, (Vec2{540, 1010}));
  EXPECT_EQ(cam.pixelsPerUnit, 178);
  Scene& s = *engine().scene();
  EXPECT_EQ(kit::named(s, "Text Status")->position(), (Vec3{540, 300, 0}));
  EXPECT_EQ(kit::named(s, "Button challenge")->position(), (Vec3{540, 1650, 0}));
  EXPECT_EQ(kit::named(s, "Button pause")->position(), (Vec3{990, 90, 0}));
  EXPECT_EQ(kit::named(s, "Challenge bg")->size, (Vec2{1030, 1060}));
  EXPECT_EQ(engine().scene()->bannerLeft, std::nullopt);
  engine().setWindowShape(844, 390);
  EXPECT_EQ(engine().scene()->camera.anchor, (Vec2{530, 540}));
  EXPECT_EQ(kit::named(s, "Text Status")->position(), (Vec3{1488, 230, 0}));
  EXPECT_EQ(engine().scene()->bannerLeft, 1920 * 0.55f);
}

}  // namespace
}  // namespace wc
