// The invariant checker catches each kind of broken state, and the random-match driver
// replays, encodes and shrinks its inputs exactly.
#include <gtest/gtest.h>

#include <functional>

#include "TurnHelpers.h"
#include "core/BoardRules.h"
#include "core/MatchSetup.h"
#include "menus/MatchOptionsScreen.h"
#include "platform/headless/Headless.h"
#include "scenes/Program.h"
#include "support/Invariants.h"
#include "support/RandomMatch.h"

using namespace wc;

namespace {

// Tests invariants::check(), which names a broken state in words, and the fuzz functions that
// generate, encode, shrink and run random inputs. The Fresh tests boot a match of four seats with
// six cups each, break something in its board, knowledge layers or scene, and look for the
// matching words in the report. cupAt() finds a cup by its cell among those tagged "unclicked", so
// it gives null for a cell without one. The RandomMatch tests need no fixture.
GameObject* cupAt(int x, int y) {
  for (GameObject* c : engine().findWithTag("unclicked"))
    if (c->position() == rules::cellToPosition({x, y}, 5)) return c;
  return nullptr;
}

struct Fresh : ::testing::Test {
  void SetUp() override {
    resetProgramState();
    registerScenes(engine());
    // Set after the reset, which would undo them, and before the boot, because the match is laid
    // out from them.
    matchOptions().cups = CupCount::Six;
    matchOptions().layout = MatchLayout::FourPlayers;
    d.boot("Game");
  }
  headless::Driver d;
  // The start of a match is whole; the progress check needs the turn flow, checked elsewhere.
  invariants::Options noProgress{true, true, true, false};
};

}  // namespace

TEST_F(Fresh, StartingPositionHoldsEveryInvariant) {
  auto r = invariants::check(noProgress);
  EXPECT_TRUE(r.ok()) << r.str();
}

// Each corruption of a sound position, and the words the checker must find for it.
TEST_F(Fresh, EachBrokenStateIsNamed) {
  struct Case {
    const char* what;
    std::function<void()> corrupt;
    const char* expected;
  };
  // Taken once but used by the cases after each later SetUp(), so currentMatch() must go on giving
  // the same object through a reset and a boot.
  auto& b = currentMatch().board;
  const Case cases[] = {
      {"stale search mark", [&] { b[3][3] = 5; }, "search mark 5 left on the board at (3, 3)"},
      {"second search mark", [&] { b[4][4] = 6; }, "search mark 6"},
      {"corner cleared", [&] { b[0][0] = 0; }, "board corner (0, 0) holds 0"},
      {"layer corner cleared", [&] { currentMatch().knowledge[3][7][7] = 0; },
       "the layer of seat 3 at (7, 7) holds 0, not 9"},
      {"cup code erased", [&] { b[1][7] = 0; }, "seat 1 has 5 cups on the board, not 6"},
      {"cup code duplicated", [&] { b[3][3] = 2; }, "seat 2 has 7 cups"},
      {"locked cup off a goal line", [&] { b[1][7] = 0, b[3][3] = 7; }, "locked cup at (3, 3) outside every goal line"},
      {"revealed cup in its own goal line", [&] { b[1][7] = 0, b[2][0] = 0, b[2][0] = 11; },
       "is not in another seat's goal line"},
      {"unknown code", [&] { b[3][3] = 8; }, "board code 8 at (3, 3)"},
      {"cup object a bit off its cell",
       [&] {
         GameObject* c = cupAt(2, 7);
         Vec3 p = c->position();
         // The smallest step a float can take towards 9. A check with any tolerance would let it
         // pass.
         c->setPosition({std::nextafter(p.x, 9.0f), p.y, p.z});
       },
       "not exactly on cell (2, 7)"},
      {"cup object without its code",
       [&] {
         cupAt(2, 7)->setPosition(rules::cellToPosition({3, 3}, 5));
       },
       "board holds 1 at (2, 7) and no cup object stands there"},
      {"two wait objects",
       [&] {
         // Adds two, so the count is above one whatever the start of the match has already made.
         engine().scene()->add("Wait script(Clone)");
         engine().scene()->add("Wait script(Clone)");
       },
       " wait objects"},
      {"selection while locked",
       [&] {
         // Makes both signs of a selection, the marker object and the tag; the lock comes from the
         // start of the match itself.
         engine().scene()->add("blue(Clone)");
         cupAt(2, 7)->setTag("clicked");
         ASSERT_TRUE(turn::boardLocked(currentMatch()));  // the first turn is still starting
       },
       "a selection is shown while input is locked"},
      {"disc without a locked cup", [&] { engine().scene()->add("color_center(Clone)"); },
       "disc on (4, 4) where the board holds 0"},
  };
  for (const Case& c : cases) {
    // Corruptions must not pile up, so each case gets a new match. The check before the corruption
    // shows that whatever is found afterwards comes from it.
    SetUp();
    ASSERT_TRUE(invariants::check(noProgress).ok()) << c.what;
    c.corrupt();
    auto r = invariants::check(noProgress);
    ASSERT_FALSE(r.ok()) << c.what;
    // One corruption can break several rules at once, so the expected words are looked for inside
    // the report and not compared with all of it.
    EXPECT_NE(r.str().find(c.expected), std::string::npos) << c.what << ":\n" << r.str();
  }
}

TEST_F(Fresh, StuckMatchIsNamed) {
  // No wait object, input locked, no panel, no winner: nothing can ever happen.
  wc::testing::lockBoard();
  d.frame();
  ASSERT_EQ(engine().find("Wait script(Clone)"), nullptr);
  // Called without noProgress, so that the progress check takes part.
  auto r = invariants::check();
  EXPECT_FALSE(r.ok());
}

TEST(RandomMatch, InputsRoundTripThroughBytes) {
  for (std::uint64_t seed : {1u, 2u, 77u, 4242u}) {
    fuzz::Input in = fuzz::generate(seed, 50);
    auto bytes = fuzz::encode(in);
    fuzz::Input back = fuzz::decode(bytes.data(), bytes.size());
    // Compares the second encoding with the first, and the descriptions too, so a value lost in
    // both directions still shows if describe() prints it.
    EXPECT_EQ(fuzz::encode(back), bytes);
    EXPECT_EQ(fuzz::describe(back), fuzz::describe(in));
    EXPECT_EQ(fuzz::fromHex(fuzz::toHex(bytes)), bytes);
  }
  EXPECT_EQ(fuzz::fromHex("00fFA9"), (std::vector<std::uint8_t>{0x00, 0xff, 0xa9}));
  // "0" and "abc" have an odd number of digits; the others hold a character that is no hex digit.
  // The last three are forms strtol would accept, so a plain number parser would not do here.
  for (const char* bad : {"0", "abc", "zz", "0g", "-1", "0x12", " 1"})
    EXPECT_FALSE(fuzz::fromHex(bad).has_value()) << bad;
}

TEST(RandomMatch, ShrinkKeepsOnlyTheActionsThatMatter) {
  fuzz::Input in = fuzz::generate(9, 300);
  ASSERT_GT(in.actions.size(), 20u);
  // The fourth action and the last but one, so shrinking has to cut before, between and after
  // them.
  const fuzz::Action a = in.actions[3], b = in.actions[in.actions.size() - 2];
  auto has = [](const fuzz::Input& i, const fuzz::Action& x) {
    for (auto& y : i.actions)
      if (y.op == x.op && y.a == x.a && y.b == x.b) return true;
    return false;
  };
  fuzz::Input small = fuzz::shrink(in, [&](const fuzz::Input& c) { return has(c, a) && has(c, b); });
  // At most two, not exactly two: if both chosen actions are alike, a single one satisfies has()
  // for both.
  EXPECT_LE(small.actions.size(), 2u);
  EXPECT_TRUE(has(small, a) && has(small, b));
}

TEST(RandomMatch, SameSeedSameMatch) {
  fuzz::Input in = fuzz::generate(31, 120);
  // Both runs share one process, so the second must not be affected by anything the first left
  // behind. Frames and moves are compared as well, so a difference shows even when neither run
  // fails.
  fuzz::Outcome x = fuzz::run(in), y = fuzz::run(in);
  EXPECT_EQ(x.failed, y.failed);
  EXPECT_EQ(x.failedAt, y.failedAt);
  EXPECT_EQ(x.frames, y.frames);
  EXPECT_EQ(x.moves, y.moves);
  EXPECT_EQ(x.fault, y.fault);
}
