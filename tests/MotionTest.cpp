// Moves you can see, on virtual time: an object's drawing travels along its path while the
// object, and every wait, stay where and when they are.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/headless/Headless.h"

namespace wc {
namespace {

// A sequence that notes when its wait ends, to see animations leave timing alone.
class Waiter : public ComponentOf<Waiter> {
 public:
  std::vector<std::int64_t> woke;
  void start() override { startSequence(run()); }
  Sequence run() {
    co_await wait(0.25);
    woke.push_back(engine().nowMicros());
  }
};

class MotionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine().shutdown();
    engine().registerScene("MotionTest", [this](Scene& s) {
      cup = s.add("Cup");
      cup->setPosition({3, 0, 5});
      lid = cup->addChild(std::make_unique<GameObject>("Lid"));
      lid->setPosition({3, 0.5f, 4});
      waiter = s.add("Waiter")->add<Waiter>();
      panel = s.add("Panel", true);
      panel->setPosition({500, 900, 0});
    });
    driver.boot("MotionTest");
  }
  DrawShift shiftOf(const GameObject* o) { return engine().drawShift(*o); }
  void advanceMicros(std::int64_t us) { driver.advance(static_cast<double>(us) / 1e6); }

  headless::Driver driver;
  GameObject* cup = nullptr;
  GameObject* lid = nullptr;
  GameObject* panel = nullptr;
  Waiter* waiter = nullptr;
};

// 120 ms a segment up to five segments; longer paths share 0.6 s. The picture is on its
// way until exactly then, and at rest (where the object stands) from then on.
TEST_F(MotionTest, APathTakesItsSegmentsTimeAndAtMostSixTenthsOfASecond) {
  struct Case {
    int segments;
    std::int64_t total;
  };
  for (const Case c : {Case{1, 120000}, Case{2, 240000}, Case{5, 600000}, Case{6, 600000}, Case{8, 600000}}) {
    SCOPED_TRACE(c.segments);
    std::vector<Vec2> path;
    for (int i = c.segments; i >= 0; --i) path.push_back({3.0f - i, 0});
    engine().animateAlong(cup, path, PathStyle::Hop);
    EXPECT_TRUE(engine().wantsFrame());
    advanceMicros(c.total - 1);
    EXPECT_TRUE(engine().motion().animating(*cup));
    EXPECT_FALSE(shiftOf(cup).identity());
    advanceMicros(1);
    driver.frame();
    EXPECT_FALSE(engine().motion().animating(*cup));
    EXPECT_TRUE(shiftOf(cup).identity());
    EXPECT_FALSE(engine().wantsFrame());
  }
}

TEST_F(MotionTest, AGlideEasesFromTheSourceToTheTargetAlongTheLine) {
  engine().animateAlong(cup, {{1, 0}, {3, 0}});
  struct Case {
    std::int64_t at;
    float dx;
  };
  // Eased: a quarter of the time covers less than a quarter of the way, half covers half.
  for (const Case c : {Case{0, -2}, Case{30000, -2 * (1 - 0.15625f)}, Case{60000, -1}, Case{90000, -2 * 0.15625f}}) {
    SCOPED_TRACE(c.at);
    driver.clock.now = c.at;
    const DrawShift s = shiftOf(cup);
    EXPECT_NEAR(s.offset.x, c.dx, 1e-4);
    EXPECT_EQ(s.offset.y, 0);
    EXPECT_EQ(s.scale, 1);
  }
  // The object itself never left its cell.
  EXPECT_EQ(cup->position(), (Vec3{3, 0, 5}));
}

// Half way through each hop the picture is lifted up the screen and a little larger, and
// it touches down on every landing cell of the chain.
TEST_F(MotionTest, HopsLiftAtTheirMiddleAndTouchDownOnEveryLanding) {
  std::vector<int> landed;
  engine().animateAlong(cup, {{-1, 0}, {1, 0}, {3, 0}}, PathStyle::Hop, [&](int i) { landed.push_back(i); });
  driver.clock.now = 60000;  // the middle of the first hop
  DrawShift s = shiftOf(cup);
  EXPECT_NEAR(s.offset.x, 0 - 3, 1e-4);
  EXPECT_NEAR(s.offset.y, Motion::kHopLift * 2, 1e-4);
  EXPECT_NEAR(s.scale, 1 + Motion::kHopGrowth, 1e-5);
  EXPECT_TRUE(landed.empty());
  advanceMicros(60000);
  EXPECT_EQ(landed, (std::vector<int>{0}));
  s = shiftOf(cup);  // on the middle cell, on the ground
  EXPECT_NEAR(s.offset.x, -2, 1e-4);
  EXPECT_NEAR(s.offset.y, 0, 1e-4);
  advanceMicros(120000);
  EXPECT_EQ(landed, (std::vector<int>{0, 1}));

  // On the canvas, up is towards smaller y.
  engine().animateAlong(panel, {{500, 1100}, {500, 900}}, PathStyle::Hop);
  advanceMicros(60000);
  EXPECT_NEAR(shiftOf(panel).offset.y, 100 - Motion::kHopLift * 200, 1e-2);
}

// Children are drawn with their parent: shifted alike and scaled about the parent.
TEST_F(MotionTest, ChildrenTravelWithTheirParent) {
  engine().animateAlong(cup, {{1, 0}, {3, 0}}, PathStyle::Hop);
  driver.clock.now = 60000;
  const DrawShift parent = shiftOf(cup), child = shiftOf(lid);
  const Vec2 at = child.apply({lid->position().x, lid->position().y});
  const Vec2 cupAt = parent.apply({cup->position().x, cup->position().y});
  EXPECT_NEAR(at.x, cupAt.x, 1e-5);
  EXPECT_NEAR(at.y - cupAt.y, 0.5f * parent.scale, 1e-5);
}

// Only the picture moves: a wait running beside the animation ends exactly when it would,
// and frames at the same instant do not run over and over while it moves.
TEST_F(MotionTest, TimingAndFramesAreThoseOfAnIdleGame) {
  engine().animateAlong(cup, {{1, 0}, {2, 0}, {3, 0}});
  EXPECT_FALSE(engine().hasWorkNow());
  const std::uint64_t frames = engine().frameCount();
  driver.frame();
  EXPECT_EQ(engine().frameCount(), frames + 1);
  const std::uint64_t revision = engine().revision();
  advanceMicros(16667);
  EXPECT_GT(engine().revision(), revision);  // the picture changed, so it is drawn again
  advanceMicros(400000);
  EXPECT_EQ(waiter->woke, (std::vector<std::int64_t>{250000}));
  const std::uint64_t rested = engine().revision();
  advanceMicros(100000);
  EXPECT_EQ(engine().revision(), rested);  // at rest nothing more is drawn
}

TEST_F(MotionTest, ANewAnimationReplacesTheOldOne) {
  std::vector<std::string> landed;
  engine().animateAlong(cup, {{1, 0}, {3, 0}}, PathStyle::Glide, [&](int) { landed.push_back("first"); });
  advanceMicros(60000);
  engine().animateAlong(cup, {{3, 2}, {3, 0}}, PathStyle::Glide, [&](int) { landed.push_back("second"); });
  EXPECT_NEAR(shiftOf(cup).offset.y, 2, 1e-4);
  EXPECT_EQ(shiftOf(cup).offset.x, 0);
  advanceMicros(200000);
  EXPECT_EQ(landed, (std::vector<std::string>{"second"}));
}

// An animation ends, without landing, when its object goes (no drawing of a freed object),
// when the scene changes, or when the object is put somewhere its path does not end.
TEST_F(MotionTest, AnimationsEndWithTheirObjectTheSceneOrAMoveElsewhere) {
  int landings = 0;
  auto count = [&](int) { ++landings; };
  engine().animateAlong(lid, {{0, 0}, {3, 0.5f}}, PathStyle::Glide, count);
  engine().destroy(cup);  // the lid goes with it
  driver.frame();
  EXPECT_FALSE(engine().motion().animating());

  engine().animateAlong(panel, {{0, 0}, {500, 900}}, PathStyle::Glide, count);
  panel->setPosition({100, 100, 0});
  driver.frame();
  EXPECT_FALSE(engine().motion().animating());

  engine().animateAlong(panel, {{0, 0}, {100, 100}}, PathStyle::Glide, count);
  engine().loadScene("MotionTest");
  driver.frame();
  EXPECT_FALSE(engine().motion().animating());
  advanceMicros(200000);
  EXPECT_EQ(landings, 0);
}

// Switched off, a move is instant: nothing animates, and its landings all happen at once;
// switching off while a path runs lands the rest of it at once.
TEST_F(MotionTest, WithMotionOffMovesAreInstant) {
  std::vector<int> landed;
  auto note = [&](int i) { landed.push_back(i); };
  engine().animateAlong(cup, {{-1, 0}, {1, 0}, {3, 0}}, PathStyle::Hop, note);
  advanceMicros(130000);
  engine().motion().setEnabled(false);
  EXPECT_EQ(landed, (std::vector<int>{0, 1}));
  EXPECT_FALSE(engine().wantsFrame());

  landed.clear();
  engine().animateAlong(cup, {{-1, 0}, {1, 0}, {3, 0}}, PathStyle::Hop, note);
  EXPECT_EQ(landed, (std::vector<int>{0, 1}));
  EXPECT_TRUE(shiftOf(cup).identity());
  EXPECT_FALSE(engine().wantsFrame());

  // A fresh program starts with motion on, whatever the last one left.
  headless::Driver fresh;
  fresh.boot("MotionTest");
  EXPECT_TRUE(engine().motion().enabled());
}

TEST_F(MotionTest, APathOfFewerThanTwoPointsDrawsTheObjectWhereItIs) {
  engine().animateAlong(cup, {{3, 0}});
  engine().animateAlong(cup, {});
  engine().animateAlong(nullptr, {{0, 0}, {1, 1}});
  EXPECT_FALSE(engine().motion().animating());
}

}  // namespace
}  // namespace wc
