// A whole round in which no cup moves ends the match with no winner: who counts, when it
// fires, and what it leaves on the screen.
#include "HumanMatch.h"
#include "support/Seating.h"

namespace wc::testing {
namespace {

struct DeadCase {
  const char* name;
  int layout;
  std::array<int, 4> minds;
  std::map<Cell, int> cups;
  std::vector<int> writtenOff;  // seats whose layer takes every one of their cups for another's
  int lostSeat;                 // a seat that sits out its next turn, or 0
  int from;                     // the seat whose turn passes first
  int endsAt;                   // the seat to move when the match ends, or 0: it never ends
};

// Each seat's last cup hidden, the rest locked; the four-seat layouts add seats 2 and 4.
const std::map<Cell, int> kTwoSeats = {{{1, 0}, 7}, {{2, 0}, 7}, {{4, 3}, 1}, {{1, 7}, 7}, {{2, 7}, 7}, {{3, 4}, 3}};
const std::map<Cell, int> kFourSeats = {{{4, 3}, 1}, {{3, 4}, 3}, {{2, 2}, 2}, {{5, 5}, 4}};
// Seat 3's revealed cup boxed in on seat 1's goal row: the only cup seat 3 may move.
const std::map<Cell, int> kStuckForSeat3 = {{{1, 0}, 1}, {{2, 0}, 1}, {{3, 0}, 13}, {{4, 0}, 1},
                                            {{5, 0}, 1}, {{2, 1}, 1}, {{3, 1}, 1},  {{4, 1}, 1},
                                            {{1, 2}, 1}, {{3, 2}, 1}, {{5, 2}, 1},  {{6, 5}, 1}};

TEST(DeadRound, AWholeRoundWithoutAMoveEndsTheMatchOnlyThen) {
  const DeadCase cases[] = {
      {"two computers, neither moves", 1, {2, 2, 0, 0}, kTwoSeats, {1, 3}, 0, 3, 3},
      {"four computers: the fourth pass ends it", 3, {1, 2, 3, 2}, kFourSeats, {1, 2, 3, 4}, 0, 1, 1},
      {"two teams of computers", 2, {3, 3, 0, 0}, kFourSeats, {1, 2, 3, 4}, 0, 2, 2},
      {"a person whose only cup is stuck passes too", 1, {2, 0, 0, 0}, kStuckForSeat3, {1}, 0, 3, 3},
      {"a lost turn counts as a turn", 1, {2, 2, 0, 0}, kTwoSeats, {1, 3}, 1, 3, 3},
      {"a person's lost turn too", 1, {0, 2, 0, 0}, kTwoSeats, {3}, 1, 1, 3},
      {"a person who can move holds the turn", 1, {0, 2, 0, 0}, kTwoSeats, {3}, 0, 1, 0},
  };
  for (const DeadCase& c : cases) {
    SCOPED_TRACE(c.name);
    HumanMatch m({c.layout, 1, {c.minds[0], c.minds[1], c.minds[2], c.minds[3]}});
    seatPlayers(static_cast<MatchLayout>(c.layout), c.minds);
    m.place(c.cups, c.from);
    for (int s : c.writtenOff)
      for (auto& [cell, code] : c.cups)
        if (code == s) currentMatch().knowledge[s][cell.x][cell.y] = knowledge::kOther;
    if (c.lostSeat) currentMatch().turnsToSitOut[c.lostSeat] = 1;
    m.passTurn();
    for (double t = 0; t < 120 && HumanMatch::status() != "No winner"; t += 0.1) m.d.advance(0.1);
    if (c.endsAt == 0) {
      EXPECT_NE(HumanMatch::status(), "No winner");
      EXPECT_FALSE(currentMatch().noWinner);
      continue;
    }
    EXPECT_EQ(HumanMatch::status(), "No winner");
    EXPECT_TRUE(currentMatch().noWinner);
    EXPECT_FALSE(currentMatch().won);
    EXPECT_EQ(currentMatch().seatToMove, c.endsAt);
    for (auto& [cell, code] : c.cups) EXPECT_EQ(HumanMatch::boardAt(cell), code);
  }
}

TEST(DeadRound, TheEndLooksLikeAWinsAndPlayingAgainStartsAfresh) {
  HumanMatch m({1, 1, {2, 2, 0, 0}});
  seatPlayers(MatchLayout::TwoPlayers, {2, 2, 0, 0});
  m.place(kTwoSeats, 3);
  for (auto& [cell, code] : kTwoSeats)
    if (code == 1 || code == 3) currentMatch().knowledge[code][cell.x][cell.y] = knowledge::kOther;
  m.passTurn();
  while (HumanMatch::status() != "No winner") m.d.advance(0.05);
  EXPECT_TRUE(HumanMatch::waiting());
  EXPECT_FALSE(HumanMatch::shown("Button challenge"));
  m.d.advance(1.15);
  EXPECT_FALSE(HumanMatch::shown("Button play again"));
  m.d.advance(0.1);
  EXPECT_TRUE(HumanMatch::shown("Button play again"));
  EXPECT_TRUE(HumanMatch::shown("Button exit"));
  EXPECT_TRUE(turn::boardLocked(currentMatch()));
  // Nothing more happens: no draw is asked for, the wait object stays.
  const auto drawn = m.d.random.drawn;
  m.d.advance(30);
  EXPECT_EQ(m.d.random.drawn, drawn);
  EXPECT_TRUE(HumanMatch::waiting());
  EXPECT_EQ(HumanMatch::status(), "No winner");

  m.d.random.strict = false;
  engine().press(engine().find("Button play again"));
  m.d.advance(20);
  EXPECT_FALSE(currentMatch().noWinner);
  EXPECT_NE(HumanMatch::status(), "No winner");
  EXPECT_NE(currentMatch().lastMove.mover, 0) << "the new match's computers move";
}

}  // namespace
}  // namespace wc::testing
