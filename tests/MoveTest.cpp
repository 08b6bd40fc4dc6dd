// Carrying out a move: the board, the record, goal moves, the win test.
#include "HumanMatch.h"
#include "support/MatchState.h"

namespace wc::testing {
namespace {

// Matches on the exact position, with 0 as the second argument of cellToPosition where a cup's is
// 5, so a cup on the same cell is not taken for its disc. Gives null when no disc lies there,
// which several tests rely on to show that a disc has gone.
GameObject* discAt(Cell c) {
  for (GameObject* o : engine().findWithTag("color"))
    if (o->position() == rules::cellToPosition(c, 0)) return o;
  return nullptr;
}
// Needs a disc on the cell, since the result of discAt is used without a null check.
Color discColour(Cell c) { return discAt(c)->get<SpriteRenderer>()->color(); }
// Copies the last move's numbers into a vector so that a test can compare the whole record at
// once. After a leading 0 come the source x and y, the target x and y, the cup's seat and the seat
// that moved it: seat 1 taking seat 3's cup from (3, 1) to (3, 0) reads 0, 3, 1, 3, 0, 3, 1.
std::vector<int> record() {
  const auto n = lastMoveNumbers();
  return {n.begin(), n.end()};
}

// An ordinary move changes the board at once but stays open to a challenge, so the turn and each
// seat's knowledge must not advance yet.
TEST(Move, PlainStepMovesTheCupAndStartsTheCountdown) {
  HumanMatch m;
  m.place({{{3, 7}, 1}, {{4, 0}, 3}}, 1);
  m.move({3, 7}, {3, 6});
  EXPECT_EQ(HumanMatch::boardAt({3, 7}), 0);
  EXPECT_EQ(HumanMatch::boardAt({3, 6}), 1);
  // The layers wait for the end of the countdown.
  EXPECT_EQ(HumanMatch::layerAt(1, {3, 7}), 1);
  EXPECT_EQ(HumanMatch::layerAt(1, {3, 6}), 0);
  EXPECT_EQ(record(), (std::vector<int>{0, 3, 7, 3, 6, 1, 1}));
  EXPECT_TRUE(engine().findWithTag("color").empty());
  const std::vector<Cell> cups = HumanMatch::cellsTagged("unclicked");
  // Compared as sets, because the order in which tagged objects are found is no part of the rule.
  EXPECT_EQ((std::set<Cell>{cups.begin(), cups.end()}), (std::set<Cell>{{3, 6}, {4, 0}}));
  // The loop checks nothing if no cup stands on (3, 6); the set comparison above is what proves
  // that one does.
  for (GameObject* cup : engine().findWithTag("unclicked"))
    if (rules::positionToCell(cup->position()) == Cell{3, 6}) {
      EXPECT_EQ(cup->position(), rules::cellToPosition({3, 6}, 5));
    }
  EXPECT_EQ(engine().find("blue(Clone)"), nullptr);
  EXPECT_TRUE(HumanMatch::markers().empty());
  // These three hold together during the countdown: nobody can touch the board, the move can still
  // be challenged, and the turn has not passed.
  EXPECT_TRUE(turn::boardLocked(currentMatch()));
  EXPECT_TRUE(currentMatch().moveOpen);
  EXPECT_FALSE(currentMatch().advanced);
  EXPECT_EQ(HumanMatch::status(), "Challenge?\n4");
  EXPECT_TRUE(HumanMatch::shown("Button challenge"));
  ASSERT_TRUE(HumanMatch::waiting());
  EXPECT_EQ(engine().find("Wait script(Clone)")->position(), (Vec3{0, 175, 0}));
}

// The first touch selects the cup and shows its markers, and only then is the board locked, so the
// second touch lands on a real marker and the lock alone can stop it.
TEST(Move, TouchesOnAMarkerWhileLockedAreIgnored) {
  HumanMatch m;
  m.place({{{3, 7}, 1}}, 1);
  m.touch({3, 7});
  lockBoard();
  m.touch({3, 6});
  EXPECT_EQ(HumanMatch::boardAt({3, 7}), 1);
  EXPECT_FALSE(HumanMatch::waiting());
  // The selection survives the ignored touch: a cup on the edge at (3, 7) has five neighbouring
  // cells, all empty here, and each keeps its marker.
  EXPECT_EQ(HumanMatch::markers().size(), 5u);
}

// Column 0 is seat 2's goal line, so seat 1's cup arriving there is neither locked nor revealed:
// the cell holds a plain 1 and the challenge countdown starts as for any other move.
TEST(Move, IntoAnotherSeatsGoalLineIsOrdinary) {
  HumanMatch m({3, 1});
  m.place({{{1, 3}, 1}}, 1);
  m.move({1, 3}, {0, 3});
  EXPECT_EQ(HumanMatch::boardAt({0, 3}), 1);
  EXPECT_TRUE(engine().findWithTag("color").empty());
  EXPECT_EQ(HumanMatch::status(), "Challenge?\n4");
}

TEST(GoalMove, OwnCupIsLockedForEverySeat) {
  HumanMatch m;
  m.place({{{3, 1}, 1}, {{5, 5}, 1}, {{4, 4}, 3}}, 1);
  // Switched on beforehand, so that finding it hidden later proves the move hid it and not that it
  // had never been shown.
  wc::testing::matchSetup()->challengeButton->setActive(true);
  m.move({3, 1}, {3, 0});
  EXPECT_EQ(HumanMatch::boardAt({3, 0}), 7);
  // A goal move is settled at once, so all the layers already hold the locked cup, unlike after a
  // plain step, where they wait for the countdown.
  for (int seat = 1; seat <= kSeats; ++seat) {
    EXPECT_EQ(HumanMatch::layerAt(seat, {3, 1}), 0) << seat;
    EXPECT_EQ(HumanMatch::layerAt(seat, {3, 0}), 7) << seat;
  }
  ASSERT_NE(discAt({3, 0}), nullptr);
  EXPECT_EQ(discColour({3, 0}), Color::from32(kRed));
  EXPECT_FALSE(HumanMatch::shown("Button challenge"));
  EXPECT_FALSE(currentMatch().moveOpen);
  EXPECT_FALSE(currentMatch().won);
  // No countdown: the turn has passed already.
  EXPECT_EQ(currentMatch().seatToMove, 3);
  EXPECT_EQ(HumanMatch::status(), "Player 2's\nTurn");
  // A locked cup is out of play.
  m.d.advance(0.8);
  m.place({{{3, 0}, 7}, {{5, 5}, 1}}, 1);
  m.touch({3, 0});
  EXPECT_EQ(engine().find("blue(Clone)"), nullptr);
}

TEST(GoalMove, AnotherSeatsCupIsRevealedToItsOwner) {
  HumanMatch m;  // two players: seat 3 wears player 2's colour
  m.place({{{3, 1}, 3}, {{5, 5}, 1}}, 1);
  m.move({3, 1}, {3, 0});
  // A revealed cup is stored as 10 plus its owner's seat, so seat 3's cup becomes 13 although seat
  // 1 moved it.
  EXPECT_EQ(HumanMatch::boardAt({3, 0}), 13);
  EXPECT_EQ(HumanMatch::boardAt({3, 1}), 0);
  // The owner's layer differs from the rest: 15 tells seat 3 that its own cup has been revealed,
  // while the other seats just hold 5, the value they also keep for a cup that is hidden again.
  for (int seat : {1, 2, 4}) EXPECT_EQ(HumanMatch::layerAt(seat, {3, 0}), 5) << seat;
  EXPECT_EQ(HumanMatch::layerAt(3, {3, 0}), 15);
  for (int seat = 1; seat <= kSeats; ++seat) EXPECT_EQ(HumanMatch::layerAt(seat, {3, 1}), 0) << seat;
  EXPECT_EQ(discColour({3, 0}), Color::from32(kBlue));
  EXPECT_EQ(record(), (std::vector<int>{0, 3, 1, 3, 0, 3, 1}));
  EXPECT_EQ(currentMatch().seatToMove, 3);
}

TEST(GoalMove, OwnRevealedCupLosesItsDiscAndIsLocked) {
  HumanMatch m;
  m.place({{{3, 6}, 13}, {{5, 5}, 1}}, 3);
  // Placing a 13 must also lay its disc; without this check the later test that the disc has left
  // (3, 6) could pass for no reason.
  ASSERT_NE(discAt({3, 6}), nullptr);
  m.move({3, 6}, {3, 7});
  EXPECT_EQ(discAt({3, 6}), nullptr);
  ASSERT_NE(discAt({3, 7}), nullptr);
  EXPECT_EQ(discColour({3, 7}), Color::from32(kBlue));
  EXPECT_EQ(HumanMatch::boardAt({3, 7}), 7);
  // The record keeps the bare seat, 3, and not the 13 that stood on the board before the move.
  EXPECT_EQ(currentMatch().lastMove.cup, 3);
}

// Moving a revealed cup off its cell turns 11 back into 1 and removes the disc. The move is closed
// from the start, so no countdown runs.
TEST(Move, RevealedCupIsHiddenAgainAndCannotBeChallenged) {
  HumanMatch m;
  m.place({{{3, 2}, 11}, {{5, 5}, 3}}, 1);
  wc::testing::matchSetup()->challengeButton->setActive(true);
  m.move({3, 2}, {3, 1});
  EXPECT_EQ(discAt({3, 2}), nullptr);
  EXPECT_TRUE(engine().findWithTag("color").empty());
  EXPECT_EQ(HumanMatch::boardAt({3, 1}), 1);
  EXPECT_FALSE(currentMatch().moveOpen);
  EXPECT_FALSE(HumanMatch::shown("Button challenge"));
  // Not open: the turn passes at once and the knowledge moves with the cup. The owner
  // knows it as a plain own cup now, not as a revealed one.
  EXPECT_EQ(currentMatch().seatToMove, 3);
  EXPECT_EQ(HumanMatch::layerAt(1, {3, 1}), 1);
  EXPECT_EQ(HumanMatch::layerAt(1, {3, 2}), 0);
  for (int seat : {2, 3, 4}) EXPECT_EQ(HumanMatch::layerAt(seat, {3, 1}), 5) << seat;
}

// The rules read the board, not the scene: a revealed cup whose disc is not shown is hidden
// again all the same, and its move passes the turn at once.
TEST(Move, RevealedCupWithoutItsDiscShownIsHiddenAgainAllTheSame) {
  HumanMatch m;
  m.place({{{3, 2}, 11}, {{5, 5}, 3}}, 1);
  GameObject* disc = discAt({3, 2});
  ASSERT_NE(disc, nullptr);
  // The disc is only hidden, and a frame is run before the move, so the board's 11 is the one sign
  // left that the cup was revealed.
  disc->setActive(false);
  m.d.frame();
  m.move({3, 2}, {3, 1});
  EXPECT_EQ(HumanMatch::boardAt({3, 1}), 1);
  EXPECT_FALSE(currentMatch().moveOpen);
  EXPECT_FALSE(HumanMatch::shown("Button challenge"));
  EXPECT_EQ(currentMatch().seatToMove, 3);
  EXPECT_EQ(HumanMatch::status(), "Player 2's\nTurn");
}

// One position and the single move that may decide it. The position is the board before the move:
// a 7 is a cup already locked at home, other values are the seats of cups still in play.
struct WinCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  // 1 is two players, 2 is two teams and 3 is four players.
  int layout;
  // 1 asks for three cups in the goal line and 2 for six.
  int cups;
  int seat;
  std::map<Cell, int> position;
  Cell from, to;
  bool wins;
  const char* text;  // the status right after the move
};

class WinTest : public ::testing::TestWithParam<WinCase> {};

TEST_P(WinTest, FullGoalLinesDecideTheMatch) {
  const WinCase& w = GetParam();
  HumanMatch m({w.layout, w.cups});
  m.place(w.position, w.seat);
  m.move(w.from, w.to);
  EXPECT_EQ(currentMatch().won, w.wins);
  EXPECT_EQ(HumanMatch::status(), w.text);
  // A move that does not win has nothing more to show; the rest concerns the end of a match.
  if (!w.wins) return;
  EXPECT_FALSE(HumanMatch::shown("Button challenge"));
  // The turn stays with the seat that made the winning move, even when the status names its
  // partner.
  EXPECT_EQ(currentMatch().seatToMove, w.seat);
  // The two advances add up to 1.2 s, which pins the moment the buttons appear: still hidden at
  // 1.19 s, shown at 1.2 s.
  m.d.advance(1.19);
  EXPECT_FALSE(HumanMatch::shown("Button play again"));
  m.d.advance(0.01);
  EXPECT_TRUE(HumanMatch::shown("Button play again"));
  EXPECT_TRUE(HumanMatch::shown("Button exit"));
  // The board stays closed and the wait object stays.
  m.d.advance(5);
  EXPECT_TRUE(turn::boardLocked(currentMatch()));
  EXPECT_TRUE(HumanMatch::waiting());
  EXPECT_EQ(HumanMatch::status(), w.text);
}

// Wins are paired with near misses. With three cups, two locked plus the moved one win, but one
// plus the moved one do not; with six, four plus one fall short and five plus one win. In teams,
// seats 1 and 2 are partners and both lines, row 0 and column 0, must be full: an opponent's full
// column 7 does not count, and seat 2 completing the pair is announced as a win for Player 1.
INSTANTIATE_TEST_SUITE_P(
    Layouts, WinTest,
    ::testing::Values(
        WinCase{"TwoPlayersThirdCup",
                1,
                1,
                1,
                {{{3, 0}, 7}, {{4, 0}, 7}, {{5, 1}, 1}, {{3, 5}, 3}},
                {5, 1},
                {5, 0},
                true,
                "Player 1\nWon"},
        WinCase{"TwoPlayersSeat3",
                1,
                1,
                3,
                {{{3, 7}, 7}, {{4, 7}, 7}, {{5, 6}, 3}, {{3, 3}, 1}},
                {5, 6},
                {5, 7},
                true,
                "Player 2\nWon"},
        WinCase{"TwoPlayersSecondCupOnly",
                1,
                1,
                1,
                {{{3, 0}, 7}, {{5, 1}, 1}, {{3, 5}, 3}, {{2, 5}, 1}},
                {5, 1},
                {5, 0},
                false,
                "Player 2's\nTurn"},
        WinCase{"FourPlayersSeat4",
                3,
                1,
                4,
                {{{7, 2}, 7}, {{7, 3}, 7}, {{6, 4}, 4}, {{3, 3}, 1}},
                {6, 4},
                {7, 4},
                true,
                "Player 4\nWon"},
        WinCase{"SixCupsFifthIsNotEnough",
                1,
                2,
                1,
                {{{1, 0}, 7}, {{2, 0}, 7}, {{3, 0}, 7}, {{4, 0}, 7}, {{5, 1}, 1}, {{6, 1}, 1}, {{3, 5}, 3}},
                {5, 1},
                {5, 0},
                false,
                "Player 2's\nTurn"},
        WinCase{"SixCupsSixth",
                1,
                2,
                1,
                {{{1, 0}, 7}, {{2, 0}, 7}, {{3, 0}, 7}, {{4, 0}, 7}, {{5, 0}, 7}, {{6, 1}, 1}, {{3, 5}, 3}},
                {6, 1},
                {6, 0},
                true,
                "Player 1\nWon"},
        WinCase{"TeamsPartnerHome",
                2,
                1,
                1,
                {{{3, 0}, 7}, {{4, 0}, 7}, {{5, 1}, 1}, {{0, 2}, 7}, {{0, 3}, 7}, {{0, 4}, 7}, {{3, 5}, 3}},
                {5, 1},
                {5, 0},
                true,
                "Player 1\nWon"},
        WinCase{"TeamsOnlyAnOpponentHome",
                2,
                1,
                1,
                {{{3, 0}, 7}, {{4, 0}, 7}, {{5, 1}, 1}, {{7, 2}, 7}, {{7, 3}, 7}, {{7, 4}, 7}, {{3, 5}, 3}},
                {5, 1},
                {5, 0},
                false,
                "Player 1's\nTurn"},
        WinCase{"TeamsSeat2FinishesForSeat1",
                2,
                1,
                2,
                {{{0, 2}, 7}, {{0, 3}, 7}, {{1, 4}, 2}, {{3, 0}, 7}, {{4, 0}, 7}, {{5, 0}, 7}, {{3, 5}, 3}},
                {1, 4},
                {0, 4},
                true,
                "Player 1\nWon"},
        WinCase{"TeamsSeat2AlonePartnerShort",
                2,
                1,
                2,
                {{{0, 2}, 7}, {{0, 3}, 7}, {{1, 4}, 2}, {{3, 0}, 7}, {{4, 0}, 7}, {{3, 5}, 3}},
                {1, 4},
                {0, 4},
                false,
                "Player 2's\nTurn"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace wc::testing
