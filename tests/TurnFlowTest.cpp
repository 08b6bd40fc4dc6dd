// The turn flow: the countdown's timeline, the turn order and texts, lost turns,
// computer seats, the match start.
#include "HumanMatch.h"
#include "support/MatchState.h"

namespace wc::testing {
namespace {

// The three-cup start, seat 3 to move with the board open.
struct Opening : HumanMatch {
  explicit Opening(MatchOptions o = {}) : HumanMatch(o) {
    d.advance(0.8);
    EXPECT_EQ(currentMatch().seatToMove, 3);
    EXPECT_FALSE(turn::boardLocked(currentMatch()));
  }
};

TEST(MatchStart, SeatThreeMovesFirstInEveryLayout) {
  struct Case {
    int layout;
    const char* text;
  };
  for (Case c : {Case{1, "Player 2's\nTurn"}, Case{2, "Player 2's\nTurn"}, Case{3, "Player 3's\nTurn"}}) {
    SCOPED_TRACE(c.layout);
    HumanMatch m({c.layout, 1});
    EXPECT_EQ(currentMatch().seatToMove, 3);
    EXPECT_EQ(HumanMatch::status(), c.text);
    EXPECT_TRUE(turn::boardLocked(currentMatch()));
    EXPECT_FALSE(currentMatch().moveOpen);
    EXPECT_TRUE(currentMatch().advanced);
    m.d.advance(0.79);
    EXPECT_TRUE(turn::boardLocked(currentMatch()));
    EXPECT_TRUE(HumanMatch::waiting());
    m.d.advance(0.01);
    EXPECT_FALSE(turn::boardLocked(currentMatch()));
    EXPECT_FALSE(HumanMatch::waiting());
  }
}

TEST(Countdown, ExactTimelineFromMoveToTheNextPerson) {
  Opening m;
  currentMatch().challengeChecked = true;
  m.move({2, 0}, {2, 1});
  EXPECT_FALSE(currentMatch().challengeChecked);

  struct Mark {
    double at;  // seconds after the move
    const char* text;
    int turn;
    bool pause;
    bool waiting;
  };
  const Mark marks[] = {
      {0.0, "Challenge?\n4", 3, true, true},      {0.79, "Challenge?\n4", 3, true, true},
      {0.8, "Challenge?\n3", 3, true, true},      {1.59, "Challenge?\n3", 3, true, true},
      {1.6, "Challenge?\n2", 3, true, true},      {2.39, "Challenge?\n2", 3, true, true},
      {2.4, "Challenge?\n1", 3, true, true},      {3.19, "Challenge?\n1", 3, true, true},
      {3.2, "Player 1's\nTurn", 1, true, true},   {3.99, "Player 1's\nTurn", 1, true, true},
      {4.0, "Player 1's\nTurn", 1, false, false},
  };
  double now = 0;
  for (const Mark& k : marks) {
    SCOPED_TRACE(k.at);
    m.d.advance(k.at - now);
    now = k.at;
    EXPECT_EQ(HumanMatch::status(), k.text);
    EXPECT_EQ(currentMatch().seatToMove, k.turn);
    EXPECT_EQ(turn::boardLocked(currentMatch()), k.pause);
    EXPECT_EQ(HumanMatch::waiting(), k.waiting);
    EXPECT_EQ(currentMatch().advanced, k.at >= 3.2);
    // The challenge button comes with the countdown and stays after it.
    EXPECT_TRUE(HumanMatch::shown("Button challenge"));
  }
  // The knowledge moved with the cup at the turn advance.
  EXPECT_EQ(HumanMatch::layerAt(3, {2, 1}), 1);
  EXPECT_EQ(HumanMatch::layerAt(3, {2, 0}), 0);
  EXPECT_EQ(HumanMatch::layerAt(1, {2, 1}), 5);
}

TEST(Countdown, ButtonOnlyForAMoveOpenToChallenge) {
  Opening m;
  m.move({2, 0}, {2, 1});
  m.d.advance(4.0);
  currentMatch().challengeOffered = false;
  // A countdown that runs for a move no one may challenge leaves the button away.
  currentMatch().moveOpen = false;
  countdownNow();
  m.d.frame();
  EXPECT_EQ(HumanMatch::status(), "Challenge?\n4");
  EXPECT_FALSE(HumanMatch::shown("Button challenge"));
}

TEST(TurnOrder, AdvanceAndTextsPerLayout) {
  struct Case {
    int layout, from, to;
    const char* text;
  };
  const Case cases[] = {
      {1, 1, 3, "Player 2's\nTurn"}, {1, 3, 1, "Player 1's\nTurn"}, {2, 1, 2, "Player 1's\nTurn"},
      {2, 2, 3, "Player 2's\nTurn"}, {2, 3, 4, "Player 2's\nTurn"}, {2, 4, 1, "Player 1's\nTurn"},
      {3, 1, 2, "Player 2's\nTurn"}, {3, 2, 3, "Player 3's\nTurn"}, {3, 3, 4, "Player 4's\nTurn"},
      {3, 4, 1, "Player 1's\nTurn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "layout " << c.layout << " seat " << c.from);
    HumanMatch m({c.layout, 1});
    m.place({{{3, 3}, 1}}, c.from);
    m.passTurn();
    EXPECT_EQ(currentMatch().seatToMove, c.to);
    EXPECT_EQ(HumanMatch::status(), c.text);
  }
}

TEST(LostTurn, ServedOncePerComingUp) {
  Opening m;
  currentMatch().turnsToSitOut[1] = 2;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Cell from = round == 0 ? Cell{2, 0} : Cell{2, 1};
    m.move(from, {from.x, from.y + 1});
    m.d.advance(3.2);
    EXPECT_EQ(currentMatch().seatToMove, 1);
    EXPECT_EQ(HumanMatch::status(), "Player 1\nLost a Turn");
    EXPECT_TRUE(turn::boardLocked(currentMatch()));
    m.d.advance(2.99);
    EXPECT_EQ(HumanMatch::status(), "Player 1\nLost a Turn");
    m.d.advance(0.01);
    EXPECT_EQ(currentMatch().turnsToSitOut[1], 1 - round);
    EXPECT_EQ(currentMatch().seatToMove, 3);
    EXPECT_EQ(HumanMatch::status(), "Player 2's\nTurn");
    // Straight back to the person: no 0.8 s pause after a lost turn.
    EXPECT_FALSE(turn::boardLocked(currentMatch()));
    EXPECT_FALSE(HumanMatch::waiting());
  }
  m.move({2, 2}, {2, 3});
  m.d.advance(4.0);
  EXPECT_EQ(currentMatch().seatToMove, 1);
  EXPECT_EQ(HumanMatch::status(), "Player 1's\nTurn");
  EXPECT_FALSE(turn::boardLocked(currentMatch()));
}

TEST(LostTurn, TwoSeatsInARowChainTheirTexts) {
  Opening m({3, 1});
  currentMatch().turnsToSitOut[4] = 1;
  currentMatch().turnsToSitOut[1] = 1;
  m.move({2, 0}, {2, 1});
  m.d.advance(3.2);
  EXPECT_EQ(HumanMatch::status(), "Player 4\nLost a Turn");
  m.d.advance(3.0);
  EXPECT_EQ(currentMatch().seatToMove, 1);
  EXPECT_EQ(HumanMatch::status(), "Player 1\nLost a Turn");
  EXPECT_TRUE(turn::boardLocked(currentMatch()));
  EXPECT_TRUE(HumanMatch::waiting());
  m.d.advance(3.0);
  EXPECT_EQ(currentMatch().seatToMove, 2);
  EXPECT_EQ(HumanMatch::status(), "Player 2's\nTurn");
  EXPECT_FALSE(turn::boardLocked(currentMatch()));
  EXPECT_FALSE(HumanMatch::waiting());
  for (int s = 1; s <= 4; ++s) EXPECT_EQ(currentMatch().turnsToSitOut[s], 0);
}

TEST(LostTurn, TeamsKeepThePossessive) {
  Opening m({2, 1});
  currentMatch().turnsToSitOut[4] = 1;
  m.move({2, 0}, {2, 1});
  m.d.advance(3.2);
  EXPECT_EQ(HumanMatch::status(), "Player 2's\nLost a Turn");
  m.d.advance(3.0);
  EXPECT_EQ(HumanMatch::status(), "Player 1's\nTurn");
}

TEST(ComputerSeat, KeepsTheBoardLockedAndIsAskedToMove) {
  Opening m({1, 1, {1, 0, 0, 0}});
  m.move({2, 0}, {2, 1});
  m.d.advance(3.2);
  EXPECT_EQ(HumanMatch::status(), "Player 1's\nTurn");
  m.d.advance(0.8);
  EXPECT_TRUE(turn::boardLocked(currentMatch()));
  EXPECT_TRUE(HumanMatch::waiting());
  m.d.advance(0.79);
  EXPECT_TRUE(HumanMatch::waiting());
  m.d.advance(0.01);  // the computer has moved: its own wait object runs the countdown
  EXPECT_EQ(currentMatch().lastMove.mover, 1);
  EXPECT_EQ(HumanMatch::status(), "Challenge?\n4");
  EXPECT_TRUE(turn::boardLocked(currentMatch()));
}

TEST(ComputerSeat, AfterALostTurnIsLockedAtOnce) {
  HumanMatch m({3, 1, {0, 0, 0, 1}});
  m.place({{{3, 3}, 1}}, 2);
  currentMatch().turnsToSitOut[3] = 1;
  m.passTurn();
  EXPECT_EQ(HumanMatch::status(), "Player 3\nLost a Turn");
  m.d.advance(3.0);
  EXPECT_EQ(currentMatch().seatToMove, 4);
  EXPECT_EQ(HumanMatch::status(), "Player 4's\nTurn");
  EXPECT_TRUE(turn::boardLocked(currentMatch()));
  m.d.advance(0.79);
  EXPECT_EQ(HumanMatch::status(), "Player 4's\nTurn");
  m.d.advance(0.01);  // seat 4 has no cup to move: its wait object offers the last move again
  EXPECT_EQ(HumanMatch::status(), "Challenge?\n4");
  EXPECT_TRUE(HumanMatch::waiting());
}

TEST(ComputerSeat, FirstMoverAtMatchStart) {
  HumanMatch m({3, 1, {0, 0, 1, 0}});
  m.d.advance(0.8);
  EXPECT_TRUE(turn::boardLocked(currentMatch()));
  EXPECT_TRUE(HumanMatch::waiting());
  EXPECT_EQ(currentMatch().lastMove.mover, 0);
  m.d.advance(0.8);
  EXPECT_EQ(currentMatch().lastMove.mover, 3);
}

// A match left half-way must not leak into the next one.
TEST(FreshMatch, NothingOfTheLastMatchIsReplayed) {
  Opening m;
  m.move({2, 0}, {2, 1});
  m.d.advance(1.0);
  currentMatch().computerChallenges = true;
  currentMatch().challengerSeat = 3;
  currentMatch().phase = Phase::PersonToMove;  // the board was open in the match left
  engine().loadScene("Game");
  m.d.frame();

  for (int i = 0; i < 7; ++i) EXPECT_EQ(lastMoveNumbers()[i], 0) << i;
  EXPECT_FALSE(currentMatch().computerChallenges);
  EXPECT_EQ(currentMatch().challengerSeat, 0);
  EXPECT_TRUE(turn::boardLocked(currentMatch()));
  // The first turn advance found no move to carry: the starting knowledge stands.
  EXPECT_EQ(HumanMatch::layerAt(3, {2, 0}), 1);
  EXPECT_EQ(HumanMatch::layerAt(3, {2, 1}), 0);
  for (int seat = 1; seat <= kSeats; ++seat) EXPECT_EQ(HumanMatch::layerAt(seat, {2, 0}), seat == 3 ? 1 : 5);
  // No touch gets in before the first seat is given the board.
  m.d.advance(0.1);
  m.touch({3, 0});
  EXPECT_EQ(engine().find("blue(Clone)"), nullptr);
  m.d.advance(0.7);
  m.touch({3, 0});
  EXPECT_NE(engine().find("blue(Clone)"), nullptr);
}

TEST(KnowledgeTransfer, CornersKeepTheirNineInEveryLayer) {
  // The first match of the program: the record is empty, its source the corner (0, 0).
  HumanMatch m({3, 1});
  for (int seat = 1; seat <= kSeats; ++seat)
    for (Cell c : {Cell{0, 0}, Cell{0, 7}, Cell{7, 0}, Cell{7, 7}}) EXPECT_EQ(HumanMatch::layerAt(seat, c), 9);
  // A record that names a corner as its source (a move taken back) carries nothing.
  m.d.advance(0.8);
  m.place({{{3, 3}, 1}}, 1);
  const int record[7] = {0, 7, 7, 3, 3, 1, 1};
  wc::testing::setLastMove(record);
  m.passTurn();
  for (int seat = 1; seat <= kSeats; ++seat) {
    EXPECT_EQ(HumanMatch::layerAt(seat, {7, 7}), 9);
    EXPECT_EQ(HumanMatch::layerAt(seat, {3, 3}), seat == 1 ? 1 : 5);
  }
}

TEST(KnowledgeTransfer, SameCellRecordClearsIt) {
  HumanMatch m({3, 1});
  m.place({{{3, 3}, 1}}, 1);
  const int record[7] = {0, 3, 3, 3, 3, 1, 1};
  wc::testing::setLastMove(record);
  m.passTurn();
  for (int seat = 1; seat <= kSeats; ++seat) EXPECT_EQ(HumanMatch::layerAt(seat, {3, 3}), 0);
}

// Seat 3's revealed cup stands in seat 1's goal row, boxed in so that no step or jump is left.
const std::map<Cell, int> kStuckForSeat3 = {{{3, 0}, 13}, {{2, 0}, 1}, {{4, 0}, 1}, {{2, 1}, 1},
                                            {{3, 1}, 1},  {{4, 1}, 1}, {{1, 0}, 1}, {{5, 0}, 1},
                                            {{1, 2}, 1},  {{3, 2}, 1}, {{5, 2}, 1}, {{6, 5}, 1}};

TEST(StuckForcedCup, ThePersonsTurnPassesOnAtOnce) {
  HumanMatch m;
  m.place(kStuckForSeat3, 1);
  ASSERT_TRUE(rules::forcedCupStuck(currentMatch(), 3));
  m.move({6, 5}, {6, 4});
  m.d.advance(3.2);
  EXPECT_EQ(currentMatch().seatToMove, 3);
  EXPECT_EQ(HumanMatch::status(), "Player 2's\nTurn");
  int layers[4][8][8];
  std::copy(&currentMatch().knowledge[1][0][0], &currentMatch().knowledge[1][0][0] + 256, &layers[0][0][0]);
  m.d.advance(0.8);  // where seat 3 would have been given the board
  EXPECT_EQ(currentMatch().seatToMove, 1);
  EXPECT_EQ(HumanMatch::status(), "Player 1's\nTurn");
  EXPECT_TRUE(turn::boardLocked(currentMatch()));
  EXPECT_TRUE(std::equal(&layers[0][0][0], &layers[0][0][0] + 256, &currentMatch().knowledge[1][0][0]));
  m.d.advance(0.79);
  EXPECT_TRUE(turn::boardLocked(currentMatch()));
  m.d.advance(0.01);
  EXPECT_FALSE(turn::boardLocked(currentMatch()));
  EXPECT_EQ(currentMatch().seatToMove, 1);
}

TEST(StuckForcedCup, AMovableForcedCupIsPlayedNormally) {
  HumanMatch m;
  auto position = kStuckForSeat3;
  position.erase({5, 2});  // the jump over (4, 1) lands there now
  m.place(position, 1);
  EXPECT_FALSE(rules::forcedCupStuck(currentMatch(), 3));
  m.move({6, 5}, {6, 4});
  m.d.advance(4.0);
  EXPECT_EQ(currentMatch().seatToMove, 3);
  EXPECT_FALSE(turn::boardLocked(currentMatch()));
  m.touch({3, 0});
  EXPECT_EQ(HumanMatch::markers(), (std::set<Cell>{{5, 2}}));
}

TEST(StuckForcedCup, AfterALostTurnToo) {
  HumanMatch m({3, 1});
  auto position = kStuckForSeat3;
  m.place(position, 1);
  currentMatch().turnsToSitOut[2] = 1;
  m.passTurn();  // seat 2 sits out; seat 3 is stuck; seat 4 plays
  m.d.advance(3.0);
  EXPECT_EQ(currentMatch().seatToMove, 4);
  EXPECT_EQ(HumanMatch::status(), "Player 4's\nTurn");
  m.d.advance(0.8);
  EXPECT_FALSE(turn::boardLocked(currentMatch()));
}

}  // namespace
}  // namespace wc::testing
