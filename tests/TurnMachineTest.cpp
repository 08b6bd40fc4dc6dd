// The rules as rules: positions before and after, on the Match alone, with no scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "core/MatchInvariants.h"
#include "core/MatchRules.h"
#include "core/MatchTexts.h"
#include "core/TurnMachine.h"

namespace wc {
namespace {

// A board written as a scenario writes it: 8 rows of 8 codes, row 7 first.
void readRows(Grid& g, const char* rows) {
  // Reading with >> skips spaces and line breaks alike, so the breaks in a scenario string serve
  // the reader alone. The first code lands in g[0][7], the last in g[7][0].
  std::istringstream in(rows);
  for (int y = 7; y >= 0; --y)
    for (int x = 0; x < 8; ++x) in >> g[x][y];
}
// Writes the squares in the order readRows takes them, so a failed comparison prints two boards
// the right way up instead of two lists of numbers.
std::string rowsOf(const Grid& g) {
  std::string s;
  for (int y = 7; y >= 0; --y) {
    for (int x = 0; x < 8; ++x) s += (x ? " " : "") + std::to_string(g[x][y]);
    s += "\n";
  }
  return s;
}

// The draws a test scripts; an empty script draws 0.
struct ScriptedDraws final : Draws {
  // A draw is counted before the script is looked at, so drawn grows even when next is empty. That
  // lets a test prove that no draw at all was asked for, not just that none was scripted.
  std::deque<int> next;
  int drawn = 0;
  int draw() override {
    ++drawn;
    if (next.empty()) return 0;
    const int v = next.front();
    next.pop_front();
    return v;
  }
};

// The same four levels fill both seatLevel, by seat, and mind, by player, so levels needs four
// entries. A layout where player and seat numbers differ needs corrections afterwards: with two
// players, player 2 sits at seat 3.
MatchOptions options(MatchLayout layout, CupCount cups = CupCount::Three, std::vector<int> levels = {0, 0, 0, 0}) {
  MatchOptions o;
  o.layout = layout;
  o.cups = cups;
  // Entry 0 is a filler, because players are numbered from 1 and index the table directly.
  const Color32 colours[kSeats + 1] = {
      {}, {200, 30, 30, 255}, {30, 200, 30, 255}, {30, 30, 200, 255}, {200, 200, 30, 255}};
  for (int p = 1; p <= kSeats; ++p) o.colour[p] = colours[p];
  for (int s = 1; s <= kSeats; ++s) o.seatLevel[s] = levels[s - 1];
  for (int p = 1; p <= kSeats; ++p) o.mind[p] = levels[p - 1];
  return o;
}

// Every layer knows where each cup is: its owner's as 1, the others as 5; 7 and 9 everywhere;
// a revealed cup 15 for its owner.
void knowAll(Match& m) {
  for (int seat = 1; seat <= kSeats; ++seat)
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 8; ++y) {
        // The order of the tests matters. A seat's own cup also holds a cup, so it must be matched
        // before the general holdsCup case, or its owner would get a 5 for it. A revealed cup of
        // seat 1, code 11, gives 15 to seat 1 and 5 to the other three.
        const int c = m.board[x][y];
        int v = 0;
        if (c == cellcode::kCorner || c == cellcode::kLocked)
          v = c;
        else if (c == seat)
          v = knowledge::kOwn;
        else if (c == seat + cellcode::kRevealed)
          v = knowledge::kRevealedOwn;
        else if (cellcode::holdsCup(c))
          v = knowledge::kOther;
        m.knowledge[seat][x][y] = v;
      }
}

// Seconds become whole microseconds. The added half rounds to the nearest one, so a product such
// as 0.8 * 1e6 that falls a hair short still gives 800000 and not 799999, which would miss a
// deadline by one.
std::int64_t at(double seconds) { return static_cast<std::int64_t>(seconds * 1e6 + 0.5); }

// An empty text matches an event of that kind whatever its text, so the tests name the text just
// where the wording matters.
bool has(const turn::Events& ev, turn::Event::Kind k, const std::string& text = "") {
  for (const turn::Event& e : ev)
    if (e.kind == k && (text.empty() || e.text == text)) return true;
  return false;
}

// ------------------------------------------------------------------ carrying out a move

struct MoveCase {
  // The fields up to forced set up the move; after and the rest are what must come out of it.
  const char* what;
  MatchLayout layout;
  const char* before;
  int seat;
  Cell from, to;
  bool byComputer, forced;
  const char* after;
  // The seat that owns the moved cup, which need not be the seat that moved it: it is 1 where seat
  // 3 moves seat 1's cup.
  int cup;
  bool goal, endedReveal, revealed, open, skip, won;
};

TEST(Rules, CarryingOutAMove) {
  // In these boards seat 3 starts on the bottom row, y = 0, and its goal is the top row, y = 7,
  // where seat 1 starts. A 7 is a locked cup, and 10 is added to the owner for a revealed one:
  // seat 1's cup brought from {6, 6} to {6, 7} by seat 3 turns from 1 into 11.
  const MoveCase cases[] = {
      {"a step forward",
       MatchLayout::TwoPlayers,
       "9 0 0 1 1 1 0 9\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n"
       "0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n9 0 3 3 3 0 0 9",
       3,
       {2, 0},
       {2, 1},
       false,
       false,
       "9 0 0 1 1 1 0 9\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n"
       "0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n0 0 3 0 0 0 0 0\n9 0 0 3 3 0 0 9",
       3,
       false,
       false,
       false,
       true,
       false,
       false},
      {"another seat's cup moved: still an ordinary move",
       MatchLayout::TwoPlayers,
       "9 0 0 1 1 0 0 9\n0 0 0 0 0 1 0 0\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n"
       "0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n9 0 3 3 3 0 0 9",
       3,
       {5, 6},
       {5, 5},
       false,
       false,
       "9 0 0 1 1 0 0 9\n0 0 0 0 0 0 0 0\n0 0 0 0 0 1 0 0\n0 0 0 0 0 0 0 0\n"
       "0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n9 0 3 3 3 0 0 9",
       1,
       false,
       false,
       false,
       true,
       false,
       false},
      {"own cup home: locked, no countdown",
       MatchLayout::TwoPlayers,
       "9 0 0 1 1 1 0 9\n0 0 3 0 0 0 0 0\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n"
       "0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n9 0 0 3 3 0 0 9",
       3,
       {2, 6},
       {2, 7},
       false,
       false,
       "9 0 7 1 1 1 0 9\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n"
       "0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n9 0 0 3 3 0 0 9",
       3,
       true,
       false,
       false,
       false,
       true,
       false},
      {"another's cup home: revealed as its owner's",
       MatchLayout::TwoPlayers,
       "9 0 0 1 1 0 0 9\n0 0 0 0 0 0 1 0\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n"
       "0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n9 0 3 3 3 0 0 9",
       3,
       {6, 6},
       {6, 7},
       false,
       false,
       "9 0 0 1 1 0 11 9\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n"
       "0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n9 0 3 3 3 0 0 9",
       1,
       true,
       false,
       true,
       false,
       true,
       false},
      {"the last cup home wins",
       MatchLayout::TwoPlayers,
       "9 0 7 7 0 0 0 9\n0 0 0 0 3 0 0 0\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n"
       "0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n9 0 1 1 1 0 0 9",
       3,
       {4, 6},
       {4, 7},
       false,
       false,
       "9 0 7 7 7 0 0 9\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n"
       "0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n9 0 1 1 1 0 0 9",
       3,
       true,
       false,
       false,
       false,
       true,
       true},
      {"two teams: a full line wins only with the partner's full too",
       MatchLayout::TwoTeams,
       "9 0 7 7 0 0 0 9\n0 0 0 0 3 0 0 0\n0 4 0 0 0 0 0 2\n0 4 0 0 0 0 0 2\n"
       "0 4 0 0 0 0 0 2\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n9 0 1 1 1 0 0 9",
       3,
       {4, 6},
       {4, 7},
       false,
       false,
       "9 0 7 7 7 0 0 9\n0 0 0 0 0 0 0 0\n0 4 0 0 0 0 0 2\n0 4 0 0 0 0 0 2\n"
       "0 4 0 0 0 0 0 2\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n9 0 1 1 1 0 0 9",
       3,
       true,
       false,
       false,
       false,
       true,
       false},
      {"a person moves its revealed cup on: hidden again, no countdown",
       MatchLayout::TwoPlayers,
       "9 0 0 1 1 0 11 9\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n"
       "0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n9 0 3 3 3 0 0 9",
       1,
       {6, 7},
       {5, 6},
       false,
       false,
       "9 0 0 1 1 0 0 9\n0 0 0 0 0 1 0 0\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n"
       "0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n9 0 3 3 3 0 0 9",
       1,
       false,
       true,
       false,
       false,
       true,
       false},
      {"a computer moves its own revealed cup: hidden, open to challenge",
       MatchLayout::TwoPlayers,
       "9 0 0 1 1 0 11 9\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n"
       "0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n9 0 3 3 3 0 0 9",
       1,
       {6, 7},
       {5, 6},
       true,
       true,
       "9 0 0 1 1 0 0 9\n0 0 0 0 0 1 0 0\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n"
       "0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n9 0 3 3 3 0 0 9",
       1,
       false,
       false,
       false,
       true,
       false,
       false},
  };
  for (const MoveCase& c : cases) {
    const MatchOptions o = options(c.layout);
    Match m;
    readRows(m.board, c.before);
    knowAll(m);
    m.seatToMove = c.seat;
    // Set beforehand so that the later check shows carryOutMove clearing it; starting from false
    // would prove nothing.
    m.advanced = true;
    rules::MoveRequest r;
    r.seat = c.seat;
    r.from = c.from;
    r.to = c.to;
    r.byComputer = c.byComputer;
    r.forcedCup = c.forced;
    // The mover's knowledge goes along with the cup at once for a computer's move alone. For a
    // person's ordinary move it waits for transferKnowledge or a verdict.
    r.memoryFollowsCup = c.byComputer;
    const rules::MoveOutcome done = rules::carryOutMove(m, o, r);
    Grid want;
    readRows(want, c.after);
    EXPECT_EQ(rowsOf(m.board), rowsOf(want)) << c.what;
    EXPECT_EQ(done.cup, c.cup) << c.what;
    EXPECT_EQ(done.goal, c.goal) << c.what;
    EXPECT_EQ(done.endedReveal, c.endedReveal) << c.what;
    EXPECT_EQ(done.revealed, c.revealed) << c.what;
    EXPECT_EQ(m.moveOpen, c.open) << c.what;
    EXPECT_EQ(m.skipCountdown, c.skip) << c.what;
    EXPECT_EQ(m.won, c.won) << c.what;
    EXPECT_FALSE(m.advanced) << c.what;
    EXPECT_EQ(m.lastMove.from, c.from) << c.what;
    EXPECT_EQ(m.lastMove.to, c.to) << c.what;
    EXPECT_EQ(m.lastMove.mover, c.seat) << c.what;
    // The request sets no way for the cup, so the recorded path must be just its two ends.
    EXPECT_EQ(m.lastMove.path, (std::vector<Cell>{c.from, c.to})) << c.what;
    if (c.goal) {
      // Every seat knows what a goal move showed.
      const int shown = c.revealed ? knowledge::kOther : knowledge::kLocked;
      for (int seat = 1; seat <= kSeats; ++seat) {
        EXPECT_EQ(m.knowledge[seat][c.from.x][c.from.y], 0) << c.what;
        if (!(c.revealed && seat == c.cup)) {
          EXPECT_EQ(m.knowledge[seat][c.to.x][c.to.y], shown) << c.what;
        }
      }
      if (c.revealed) {
        EXPECT_EQ(m.knowledge[c.cup][c.to.x][c.to.y], knowledge::kRevealedOwn) << c.what;
      }
    }
    // The owner held a 15 for the cup at {6, 7}. After the computer moves it to {5, 6} the cup is
    // hidden again, so its memory there must be a plain 1.
    if (c.forced) {
      EXPECT_EQ(m.knowledge[c.seat][c.to.x][c.to.y], knowledge::kOwn) << c.what;
    }
  }
}

// ------------------------------------------------------------------ verdicts

TEST(Rules, UpheldAndTakenBackMoves) {
  const MatchOptions o = options(MatchLayout::TwoPlayers);
  const char* before =
      "9 0 0 1 1 1 0 9\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n"
      "0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n9 0 3 3 3 0 0 9";
  // Both passes have seat 1 as the mover. In the first it moves its own cup and the move stands;
  // in the second it moves seat 3's cup and the move is undone.
  for (const bool honest : {true, false}) {
    Match m;
    readRows(m.board, before);
    knowAll(m);
    m.seatToMove = 1;
    rules::MoveRequest r;
    r.seat = 1;
    r.from = honest ? Cell{3, 7} : Cell{2, 0};  // its own cup, or seat 3's
    r.to = honest ? Cell{3, 6} : Cell{2, 1};
    rules::carryOutMove(m, o, r);
    // Set after the move to a value that is neither 0 nor a full round, so the checks below can
    // tell a count left alone from one reset by the verdict.
    m.turnsWithoutMove = 2;
    // A copy is kept because taking a move back resets m.lastMove, whose source becomes {0, 0}.
    const LastMove ruled = m.lastMove;
    if (honest) {
      // The last argument is the seat whose challenge failed, and it is the one that owes a turn
      // afterwards.
      rules::upholdMove(m, ruled, 3);
      EXPECT_EQ(m.turnsToSitOut[3], 1);
      EXPECT_EQ(m.board[3][6], 1);
      // A verdict tells all four seats whose cup it was. The owner holds a 1 at the new square,
      // the others a 5, and the square left behind is forgotten by everyone.
      for (int seat = 1; seat <= kSeats; ++seat) {
        EXPECT_EQ(m.knowledge[seat][3][7], 0);
        EXPECT_EQ(m.knowledge[seat][3][6], seat == 1 ? knowledge::kOwn : knowledge::kOther);
      }
      EXPECT_EQ(m.turnsWithoutMove, 2);
    } else {
      rules::takeBackMove(m, ruled);
      EXPECT_EQ(m.board[2][0], 3);
      EXPECT_EQ(m.board[2][1], 0);
      EXPECT_EQ(m.lastMove.from, (Cell{0, 0}));
      for (int seat = 1; seat <= kSeats; ++seat) {
        EXPECT_EQ(m.knowledge[seat][2][1], 0);
        EXPECT_EQ(m.knowledge[seat][2][0], seat == 3 ? knowledge::kOwn : knowledge::kOther);
      }
      EXPECT_EQ(m.turnsWithoutMove, 0);  // a cup moved back
    }
    EXPECT_FALSE(m.moveOpen);
    // The message after << is built when the check fails, so front() is not reached while the list
    // of faults is empty.
    EXPECT_TRUE(invariants::faults(m, o).empty()) << invariants::faults(m, o).front();
  }
}

// ------------------------------------------------------------------ passing the turn

TEST(Rules, TurnOrderAndKnowledgeTravellingWithTheCup) {
  struct Case {
    // With two players the turn goes between seats 1 and 3, and from the unused seat 2 it goes on
    // to 3. The other two layouts go round all four seats, with 4 followed by 1.
    MatchLayout layout;
    int from, to;
  } cases[] = {{MatchLayout::TwoPlayers, 1, 3},  {MatchLayout::TwoPlayers, 3, 1}, {MatchLayout::TwoPlayers, 2, 3},
               {MatchLayout::TwoTeams, 1, 2},    {MatchLayout::TwoTeams, 2, 3},   {MatchLayout::TwoTeams, 4, 1},
               {MatchLayout::FourPlayers, 3, 4}, {MatchLayout::FourPlayers, 4, 1}};
  for (const Case& c : cases) {
    Match m;
    m.seatToMove = c.from;
    rules::advanceTurn(m, options(c.layout));
    EXPECT_EQ(m.seatToMove, c.to) << static_cast<int>(c.layout) << " after seat " << c.from;
  }
  // Each seat carries its own belief along, right or wrong: seat 1's 5 and seat 3's doubt both go
  // from {2, 0} to {2, 1} unchanged, and the old square drops to 0.
  Match m;
  m.lastMove = {{2, 0}, {2, 1}, 3, 3, {}};
  m.knowledge[1][2][0] = knowledge::kOther;
  m.knowledge[3][2][0] = knowledge::kDoubted;
  rules::transferKnowledge(m);
  EXPECT_EQ(m.knowledge[1][2][1], knowledge::kOther);
  EXPECT_EQ(m.knowledge[3][2][1], knowledge::kDoubted);
  EXPECT_EQ(m.knowledge[1][2][0], 0);
  // A move taken back has a corner for its source: the corners keep their 9.
  m.lastMove.from = {0, 0};
  m.knowledge[1][0][0] = knowledge::kCorner;
  rules::transferKnowledge(m);
  EXPECT_EQ(m.knowledge[1][0][0], knowledge::kCorner);
}

TEST(Rules, ARoundWithoutAMoveEndsTheMatch) {
  const MatchOptions two = options(MatchLayout::TwoPlayers), four = options(MatchLayout::FourPlayers);
  Match m;
  // A round is as long as the layout has seats in play. With two players the second pass in a row
  // ends the match. With four, the count of 2 set below goes to 3, which is not enough, and then
  // to 4, which is.
  rules::passWithoutMove(m, two);
  EXPECT_FALSE(m.noWinner);
  rules::passWithoutMove(m, two);
  EXPECT_TRUE(m.noWinner);
  EXPECT_EQ(m.noWinnerReason, NoWinnerReason::RoundWithoutMove);
  Match n;
  n.turnsWithoutMove = 2;  // two lost turns in a row
  rules::passWithoutMove(n, four);
  EXPECT_FALSE(n.noWinner);
  rules::passWithoutMove(n, four);
  EXPECT_TRUE(n.noWinner);
}

TEST(Rules, APositionComingBackTheFiftiethTimeEndsTheMatchAndALockForgetsThemAll) {
  const MatchOptions o = options(MatchLayout::TwoPlayers);
  Match m;
  rules::setOutBoard(m, o);
  m.seatToMove = 3;
  // The loop runs one time fewer than kPositionRepeats, so the match is one sighting away from its
  // end. All the sightings share a single entry whose times goes up.
  for (int i = 1; i < rules::kPositionRepeats; ++i) rules::notePosition(m);
  ASSERT_EQ(m.seenPositions.size(), 1u);
  EXPECT_EQ(m.seenPositions[0].times, rules::kPositionRepeats - 1);
  EXPECT_FALSE(m.noWinner);
  // The same board with the other seat to move is another position.
  m.seatToMove = 1;
  rules::notePosition(m);
  EXPECT_EQ(m.seenPositions.size(), 2u);
  m.seatToMove = 3;
  // The sighting that completes the count. The one for seat 1 in between went into an entry of its
  // own and did not bring this any closer.
  rules::notePosition(m);
  EXPECT_TRUE(m.noWinner);
  EXPECT_EQ(m.noWinnerReason, NoWinnerReason::RepeatedPosition);
  // Two boards that differ only in whose a hidden cup is are two positions.
  Grid other;
  std::copy(&m.board[0][0], &m.board[0][0] + 64, &other[0][0]);
  // Seat 3's cup at {2, 0} and seat 1's at {3, 7} trade places. The same squares stay filled, so a
  // key made from occupied squares alone would not notice.
  std::swap(other[2][0], other[3][7]);
  EXPECT_NE(rules::positionKey(other, 3), rules::positionKey(m.board, 3));

  Match lock;
  readRows(lock.board,
           "9 0 0 1 1 1 0 9\n0 0 3 0 0 0 0 0\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n"
           "0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n9 0 0 3 3 0 0 9");
  lock.seatToMove = 3;
  // Noted first so that the list has something to lose; otherwise the empty list at the end would
  // prove nothing. Seat 3's own cup then goes home to {2, 7} and locks.
  rules::notePosition(lock);
  rules::MoveRequest r;
  r.seat = 3;
  r.from = {2, 6};
  r.to = {2, 7};
  rules::carryOutMove(lock, o, r);
  EXPECT_TRUE(lock.seenPositions.empty());
}

// ------------------------------------------------------------------ the turn on the clock

// A match between people on the machine alone, with the clock in a test's hands.
class Machine : public ::testing::Test {
 protected:
  // A test that needs another layout or other players changes o before begin(), which sets out the
  // board from it.
  MatchOptions o = options(MatchLayout::TwoPlayers);
  Match m;
  ScriptedDraws draws;
  // Replaced by each call of begin, to, act, touch or press, so a check on it sees the events of
  // the latest step alone. A test that looks across several steps has to collect them itself.
  turn::Events events;

  // The board is set out before the turn machine starts on it, and the clock starts at 0, so all
  // the seconds in these tests count from the start of the match.
  void begin() {
    rules::setOutBoard(m, o);
    events = turn::begin(m, o, 0, draws);
  }
  void to(double seconds) { events = turn::advance(m, o, at(seconds), draws); }
  void act(turn::Intent in, double seconds) { events = turn::apply(m, o, in, at(seconds), draws); }
  void touch(Cell c, double seconds) { act({turn::Intent::Kind::TouchCell, c}, seconds); }
  // The option has a meaning for Pick; the other kinds leave it at 0.
  void press(turn::Intent::Kind k, double seconds, int option = 0) { act({k, {}, option}, seconds); }
};

TEST_F(Machine, AMatchStartsWithSeatThreeAndACountdownFollowsEveryMove) {
  begin();
  EXPECT_EQ(m.seatToMove, 3);
  EXPECT_EQ(m.status, "Player 2's\nTurn");
  EXPECT_EQ(m.phase, Phase::TurnStart);
  EXPECT_TRUE(has(events, turn::Event::Kind::Save));
  // The start of a turn holds the board for 0.8 seconds. It is still locked one hundredth before
  // that and free exactly at it.
  to(0.79);
  EXPECT_TRUE(turn::boardLocked(m));
  to(0.8);
  EXPECT_FALSE(turn::boardLocked(m));

  touch({2, 0}, 1.0);
  ASSERT_TRUE(m.selection);
  // The order is part of the check, because vectors are compared entry by entry. {3, 0} is absent
  // since another of seat 3's cups stands there.
  EXPECT_EQ(m.selection->targets, (std::vector<Cell>{{3, 1}, {1, 1}, {2, 1}, {1, 0}}));
  touch({2, 1}, 1.0);
  EXPECT_FALSE(m.selection);
  EXPECT_TRUE(has(events, turn::Event::Kind::Moved));
  EXPECT_TRUE(has(events, turn::Event::Kind::Save));
  EXPECT_TRUE(m.challengeOffered);
  const struct {
    double t;
    // Four counts of 0.8 seconds start at the move: 1.0 + 0.8 = 1.8 shows 3, and 1.0 + 3.2 = 4.2
    // passes the turn. The times just before a change, such as 1.79, show that it does not come
    // early.
    const char* status;
  } timeline[] = {{1.0, "Challenge?\n4"}, {1.79, "Challenge?\n4"}, {1.8, "Challenge?\n3"},   {2.6, "Challenge?\n2"},
                  {3.4, "Challenge?\n1"}, {4.19, "Challenge?\n1"}, {4.2, "Player 1's\nTurn"}};
  for (const auto& step : timeline) {
    to(step.t);
    EXPECT_EQ(m.status, step.status) << step.t;
  }
  EXPECT_EQ(m.seatToMove, 1);
  EXPECT_TRUE(m.advanced);
  // The pass at 4.2 opens seat 1's turn with its own 0.8 seconds before the board is given.
  EXPECT_EQ(turn::nextDue(m), at(5.0));
  to(5.0);
  EXPECT_EQ(m.phase, Phase::PersonToMove);
}

TEST_F(Machine, ASeatOwingATurnSitsItOutThenTheNextPlays) {
  begin();
  // Set after begin() and before the pass at 4.2, which is when the debt is looked at.
  m.turnsToSitOut[1] = 1;
  to(0.8);
  touch({2, 0}, 1.0);
  touch({2, 1}, 1.0);
  to(4.2);
  EXPECT_EQ(m.status, "Player 1\nLost a Turn");
  EXPECT_EQ(m.phase, Phase::SittingOut);
  // The lost turn is shown for 3 seconds, from 4.2 to 7.2. The debt is paid and the turn without a
  // move counted at its end, not when the notice appears.
  to(7.19);
  EXPECT_EQ(m.turnsToSitOut[1], 1);
  to(7.2);
  EXPECT_EQ(m.turnsToSitOut[1], 0);
  EXPECT_EQ(m.turnsWithoutMove, 1);
  EXPECT_EQ(m.seatToMove, 3);
  EXPECT_EQ(m.status, "Player 2's\nTurn");
  // After a lost turn the board is given at once.
  EXPECT_EQ(m.phase, Phase::PersonToMove);
}

TEST_F(Machine, ATakeBackWhileALostTurnIsShownResetsTheTurnsWithoutAMove) {
  o = options(MatchLayout::FourPlayers);
  begin();
  to(0.8);
  // Seat 3 moves one of seat 4's cups; seats 4 and 1 both owe a turn.
  m.turnsToSitOut[4] = 1;
  m.turnsToSitOut[1] = 1;
  // The cup on the left edge belongs to seat 4, which makes the coming challenge a right one.
  // Where it goes has no part in the test, so the first target offered will do.
  touch({0, 3}, 1.0);
  ASSERT_TRUE(m.selection);
  ASSERT_FALSE(m.selection->targets.empty());
  const Cell target = m.selection->targets.front();
  touch(target, 1.0);
  ASSERT_EQ(m.lastMove.cup, 4);
  to(4.2);  // the turn passes to seat 4, which sits out
  EXPECT_EQ(m.status, "Player 4\nLost a Turn");
  to(7.2);  // then to seat 1, which sits out too
  EXPECT_EQ(m.status, "Player 1\nLost a Turn");
  // Seat 4's lost turn is finished and counted; seat 1's has just begun and would run to 10.2. The
  // move from 1.0 can still be challenged, since a lost turn makes no new move to replace it.
  EXPECT_EQ(m.turnsWithoutMove, 1);
  ASSERT_TRUE(m.challengeOffered);
  // During seat 1's lost turn, seat 4 challenges seat 3's move of its cup, and is right.
  press(turn::Intent::Kind::Challenge, 8.0);
  EXPECT_EQ(m.phase, Phase::Choosing);
  EXPECT_EQ(m.status, "");
  press(turn::Intent::Kind::Pick, 8.0, 3);  // mover 3: option 3 is seat 4
  EXPECT_EQ(m.challenge.picked, 3);
  press(turn::Intent::Kind::Confirm, 8.0);
  EXPECT_EQ(m.phase, Phase::Verdict);
  // The verdict takes effect 5.65 seconds after the confirmation, at 13.65. That is later than the
  // 10.2 at which seat 1's lost turn would have ended, so the panel must have stopped that clock.
  to(8.0 + 5.65);
  EXPECT_TRUE(has(events, turn::Event::Kind::TakenBack));
  EXPECT_TRUE(has(events, turn::Event::Kind::Hint, "The move is taken back"));
  EXPECT_EQ(m.turnsWithoutMove, 0);
  EXPECT_EQ(m.turnsToSitOut[1], 1);  // the lost turn it was showing is not served
  // The panel closes 8.65 seconds after the confirmation, 3 seconds after the verdict took effect.
  to(8.0 + 8.65);
  // The panel closes; the turn had passed, so seat 1 plays (and keeps its count).
  EXPECT_EQ(m.seatToMove, 1);
  EXPECT_EQ(m.phase, Phase::PersonToMove);
  EXPECT_EQ(m.status, "Player 1's\nTurn");
}

TEST_F(Machine, AFailedChallengeCostsTheChallengersOwnSeatItsTurnWhateverTheColours) {
  o = options(MatchLayout::FourPlayers);
  // Players 1 and 2 now look the same, so a penalty found by colour could land on seat 1. It has
  // to follow the seat picked in the panel.
  o.colour[2] = o.colour[1];  // two players in one colour
  begin();
  to(0.8);
  touch({2, 0}, 1.0);
  touch({2, 1}, 1.0);
  press(turn::Intent::Kind::Challenge, 1.5);
  press(turn::Intent::Kind::Pick, 1.5, 2);  // mover 3: option 2 is seat 2
  press(turn::Intent::Kind::Confirm, 1.5);
  to(1.5 + 5.65);
  EXPECT_EQ(m.turnsToSitOut[2], 1);
  EXPECT_EQ(m.turnsToSitOut[1], 0);
  EXPECT_TRUE(has(events, turn::Event::Kind::Hint, "Player 2 sits out the next turn"));
}

TEST_F(Machine, AComputerMovesOnItsOwnAndItsTurnIsTimed) {
  o = options(MatchLayout::TwoPlayers, CupCount::Three, {2, 2, 0, 0});
  // The helper made players 1 and 2 both computers, as it fills seats and players from one list.
  // Player 2 sits at seat 3 here, so its entry is cleared to leave one person and one computer.
  o.mind[2] = 0;  // player 2 (seat 3) a person, player 1 (seat 1) a Normal computer
  o.seatLevel[3] = o.seatLevel[4] = 0;
  begin();
  to(0.8);
  touch({2, 0}, 1.0);
  touch({2, 1}, 1.0);
  to(4.2);
  EXPECT_EQ(m.seatToMove, 1);
  EXPECT_EQ(m.phase, Phase::TurnStart);
  to(5.0);
  EXPECT_EQ(m.phase, Phase::ComputerThinking);
  EXPECT_TRUE(turn::boardLocked(m));
  // The computer gets the board at 5.0 and thinks for 0.8 seconds. At 5.79 the last move is still
  // seat 3's; at 5.8 it is the computer's, and a new countdown starts from 4.
  to(5.79);
  EXPECT_EQ(m.lastMove.mover, 3);
  to(5.8);
  EXPECT_EQ(m.lastMove.mover, 1);
  ASSERT_TRUE(m.plannedMove);
  // The way the computer planned is the way recorded, not just its two ends, as it would be for a
  // touch.
  EXPECT_EQ(m.lastMove.path, m.plannedMove->path);
  EXPECT_EQ(m.status, "Challenge?\n4");
  EXPECT_GT(draws.drawn, 0);
}

// A guided match scripts its computer: the scripted moves are made in order, at the same
// moments as a chosen move, with their own way and no draw at all; after the last one the
// computer chooses again.
TEST_F(Machine, AScriptedComputerMakesItsMovesInOrderWithoutDrawing) {
  o = options(MatchLayout::TwoPlayers, CupCount::Three, {2, 2, 0, 0});
  o.mind[2] = 0;
  o.seatLevel[3] = o.seatLevel[4] = 0;
  // Put in before begin(), which leaves the list alone. Each entry holds the source, the target
  // and the squares on the way, and is taken off the front when it is played.
  m.scriptedMoves = {PlannedMove{{4, 7}, {4, 6}, {{4, 7}, {4, 6}}}, PlannedMove{{3, 7}, {2, 6}, {{3, 7}, {2, 6}}}};
  begin();
  to(0.8);
  touch({2, 0}, 1.0);
  touch({2, 1}, 1.0);
  // One call crosses several deadlines: the countdown ends at 4.2, the computer's turn opens at
  // 5.0 and it moves at 5.8. advance has to work through them in order.
  to(5.8);
  EXPECT_EQ(m.lastMove.mover, 1);
  EXPECT_EQ(m.lastMove.from, (Cell{4, 7}));
  EXPECT_EQ(m.lastMove.to, (Cell{4, 6}));
  EXPECT_EQ(m.board[4][6], 1);
  EXPECT_EQ(m.knowledge[1][4][6], knowledge::kOwn);  // its memory went with its cup
  EXPECT_EQ(m.scriptedMoves.size(), 1u);
  EXPECT_EQ(draws.drawn, 0);
  // The same sums repeat for each exchange. 5.8 + 3.2 + 0.8 = 9.8 gives the board to seat 3, and
  // its move at 9.9 is answered at 9.9 + 4.8 = 14.7.
  to(9.8);
  touch({2, 1}, 9.9);
  touch({2, 2}, 9.9);
  to(14.7);
  EXPECT_EQ(m.lastMove.to, (Cell{2, 6}));
  EXPECT_TRUE(m.scriptedMoves.empty());
  EXPECT_EQ(draws.drawn, 0);
  to(18.7);
  touch({2, 2}, 18.8);
  touch({2, 3}, 18.8);
  // The list is empty by now, so this third answer, due at 18.8 + 4.8 = 23.6, is the first to use
  // draws.
  to(23.6);
  EXPECT_EQ(m.lastMove.mover, 1);  // chosen now, with its draws
  EXPECT_GT(draws.drawn, 0);
  EXPECT_TRUE(invariants::faults(m, o).empty());
}

// Two people shuffle a cup each sideways and back: the start comes back at seat 3's turn every
// four moves, and its fiftieth turn start ends the match with no winner, as a dead round does.
TEST_F(Machine, TwoPeopleShufflingForEverEndWithNoWinner) {
  begin();
  double now = 0;
  // Runs the clock from one deadline to the next until a person has the board, then makes the move
  // at that moment. The parameter to hides the fixture's method of that name, hence this->to. A
  // failed ASSERT leaves just the lambda, so the test checks for that at the end of a round.
  auto play = [&](Cell from, Cell to) {
    while (m.phase != Phase::PersonToMove) {
      ASSERT_TRUE(turn::nextDue(m));
      now = static_cast<double>(*turn::nextDue(m)) / 1e6;
      this->to(now);
    }
    touch(from, now);
    touch(to, now);
  };
  // The start position counts once when the match begins and again at each return. After
  // kPositionRepeats - 1 rounds the last return is still waiting behind a countdown, which is why
  // noWinner is false even in the final round.
  for (int round = 1; round < rules::kPositionRepeats; ++round) {
    play({4, 0}, {5, 0});
    play({5, 7}, {6, 7});
    play({5, 0}, {4, 0});
    ASSERT_NO_FATAL_FAILURE(play({6, 7}, {5, 7}));
    ASSERT_FALSE(m.noWinner) << "round " << round;
  }
  // Each step replaces events, so these flags gather what was seen along the way. The loop goes
  // one deadline at a time to miss none of them.
  bool saved = false, forgotten = false, ended = false, told = false;
  while (!m.endShown) {
    ASSERT_TRUE(turn::nextDue(m));
    to(static_cast<double>(*turn::nextDue(m)) / 1e6);
    saved = saved || has(events, turn::Event::Kind::Save);
    forgotten = forgotten || has(events, turn::Event::Kind::Forget);
    ended = ended || has(events, turn::Event::Kind::Ended);
    told = told || has(events, turn::Event::Kind::Hint, "The same position came back again and again: the match ends");
  }
  EXPECT_TRUE(m.noWinner);
  EXPECT_EQ(m.noWinnerReason, NoWinnerReason::RepeatedPosition);
  EXPECT_EQ(m.status, "No winner");
  EXPECT_TRUE(told) << "the hint says why";
  EXPECT_TRUE(ended) << "the statistics count it as a match with no winner";
  EXPECT_EQ(texts::summaryTitle(o, m), "No winner: the same position came back");
  // Each player moves twice in a round, once out and once back.
  EXPECT_EQ(m.tally.player[1].moves, 2 * (rules::kPositionRepeats - 1));
  EXPECT_EQ(m.seatToMove, 3);
  EXPECT_TRUE(forgotten);
  EXPECT_FALSE(saved) << "a finished match is never saved";
}

// A lost turn served starts the next seat's turn: that position counts too.
TEST_F(Machine, ALostTurnServedCountsThePositionItLeaves) {
  begin();
  to(0.8);
  touch({2, 0}, 1.0);
  touch({2, 1}, 1.0);
  m.turnsToSitOut[1] = 1;
  // Written in by hand to stand for all the earlier sightings: this board, with seat 3 to move, is
  // one short of the limit. Seat 1's lost turn ends at 7.2 and hands the turn to seat 3, which
  // completes the count.
  m.seenPositions.push_back({rules::positionKey(m.board, 3), rules::kPositionRepeats - 1});
  to(4.2);
  EXPECT_EQ(m.phase, Phase::SittingOut);
  to(7.2);
  EXPECT_TRUE(m.noWinner);
  EXPECT_EQ(m.noWinnerReason, NoWinnerReason::RepeatedPosition);
  EXPECT_EQ(m.phase, Phase::Over);
}

TEST_F(Machine, TouchesWhileTheBoardIsLockedAreExplained) {
  begin();
  touch({2, 0}, 0.1);  // before the board is given
  EXPECT_TRUE(has(events, turn::Event::Kind::Hint, "Wait for your turn"));
  EXPECT_FALSE(m.selection);
  to(0.8);
  touch({2, 0}, 1.0);
  touch({2, 1}, 1.0);
  // Touching the board during the countdown gives a different hint from touching it at the start
  // of a turn, since here the wait is for a challenge and not for the seat.
  act({turn::Intent::Kind::TouchBoard}, 1.2);
  EXPECT_TRUE(has(events, turn::Event::Kind::Hint, "Wait: the move can still be challenged"));
}

TEST_F(Machine, AMatchReadBackMidCountdownStartsItsCountdownAgain) {
  begin();
  to(0.8);
  touch({2, 0}, 1.0);
  touch({2, 1}, 1.0);
  // The countdown stands at 3 here, between 1.8 and 2.6. After the restart it must show 4 again,
  // so nobody loses time to challenge.
  to(2.5);
  // What a restart keeps: the Match as saved, read back.
  Match back = m;
  // The phase and the status line are put back to blank values, so resume has to work out both
  // from the position and the open move.
  back.phase = Phase::Stalled;
  back.status.clear();
  back.restored = true;
  const turn::Events ev = turn::resume(back, o, 0, draws);
  EXPECT_TRUE(has(ev, turn::Event::Kind::TraceShown));
  EXPECT_EQ(back.status, "Challenge?\n4");
  EXPECT_TRUE(back.challengeOffered);
  EXPECT_EQ(back.board[2][1], 3);
  // The restarted clock begins at 0, so the first count ends at 0.8 whatever time the old clock
  // showed.
  EXPECT_EQ(turn::nextDue(back), at(0.8));
}

// ------------------------------------------------------------------ the table's own explanations

TEST_F(Machine, ATouchOnAnotherCupWhileOneIsSelectedSaysHowToLetItGo) {
  begin();
  to(0.8);
  touch({2, 0}, 1.0);
  ASSERT_TRUE(m.selection);
  touch({3, 0}, 1.1);
  EXPECT_TRUE(has(events, turn::Event::Kind::Hint, "Tap the selected cup to let it go"));
  ASSERT_TRUE(m.selection);
  EXPECT_EQ(m.selection->cup, (Cell{2, 0}));  // the touch still does nothing else
  // A second touch on the selected cup lets it go quietly, without a hint or any other event.
  touch({2, 0}, 1.2);
  EXPECT_FALSE(m.selection);
  EXPECT_TRUE(events.empty());
}

// Whether a person could pick an option of the panel on the last move, by layout, mover and
// who plays: the button is dimmed and a press opens nothing while nobody could.
TEST(PanelOptions, APersonMayChallengeOnlyWhereAnOptionIsAPersons) {
  struct Case {
    const char* what;
    MatchLayout layout;
    std::vector<int> minds;  // by player
    int mover;
    bool may;
  };
  // A mind of 0 is a person. In the second case players 3 and 4 are 0 as well, yet the answer is
  // false: the layout has two players, so they offer no option. In the sixth the mover is a
  // computer, and player 2 on the other team is the person who may challenge.
  const Case cases[] = {
      {"two people", MatchLayout::TwoPlayers, {0, 0, 0, 0}, 3, true},
      {"a person's move against a computer", MatchLayout::TwoPlayers, {2, 0, 0, 0}, 3, false},
      {"a computer's move against a person", MatchLayout::TwoPlayers, {2, 0, 0, 0}, 1, true},
      {"computers only", MatchLayout::TwoPlayers, {2, 3, 0, 0}, 1, false},
      {"two teams, a person's side against computers", MatchLayout::TwoTeams, {0, 1, 1, 1}, 1, false},
      {"two teams, the other side a person", MatchLayout::TwoTeams, {1, 0, 0, 0}, 1, true},
      {"four players, one other person", MatchLayout::FourPlayers, {2, 2, 0, 0}, 1, true},
      {"four players, the only person moved", MatchLayout::FourPlayers, {2, 2, 0, 2}, 3, false},
  };
  for (const Case& c : cases) {
    MatchOptions o = options(c.layout);
    // The answer depends on mind, by player, so seatLevel keeps its zeros. No board is set out
    // either, as the last move and the layout are enough.
    for (int p = 1; p <= kSeats; ++p) o.mind[p] = c.minds[p - 1];
    Match m;
    m.lastMove = {{2, 1}, {2, 2}, c.mover, c.mover, {}};
    EXPECT_EQ(turn::personMayChallenge(m, o), c.may) << c.what;
  }
}

TEST_F(Machine, APressThatNobodyCouldFollowUpOpensNothingAndTheCountdownRunsOn) {
  o.mind[1] = 2;  // player 1 a Normal computer: only it could challenge seat 3's move
  o.seatLevel[1] = 2;
  begin();
  to(0.8);
  touch({2, 0}, 1.0);
  touch({2, 1}, 1.0);
  ASSERT_TRUE(m.challengeOffered);
  EXPECT_FALSE(turn::personMayChallenge(m, o));
  // Kept from before the press, to show afterwards that a refused press neither pauses the
  // countdown nor starts it again.
  const std::optional<std::int64_t> due = turn::nextDue(m);
  press(turn::Intent::Kind::Challenge, 1.5);
  EXPECT_TRUE(has(events, turn::Event::Kind::Hint, "Nobody here can challenge this move"));
  EXPECT_FALSE(has(events, turn::Event::Kind::Sound, "challenge"));
  EXPECT_EQ(m.phase, Phase::Countdown);
  EXPECT_FALSE(m.challenge.shown);
  EXPECT_TRUE(m.challengeOffered);
  EXPECT_EQ(turn::nextDue(m), due);
  to(4.2);
  EXPECT_EQ(m.seatToMove, 1);
  EXPECT_EQ(m.status, "Player 1's\nTurn");
}

TEST_F(Machine, TheNoWinnerEndingSaysWhy) {
  const struct {
    NoWinnerReason why;
    const char* hint;
    const char* title;
  } cases[] = {
      {NoWinnerReason::RoundWithoutMove, "No cup could move: the match ends", "No winner: no cup could move"},
      {NoWinnerReason::RepeatedPosition, "The same position came back again and again: the match ends",
       "No winner: the same position came back"},
  };
  for (const auto& c : cases) {
    // A fresh Match for each case, so the first ending leaves nothing behind for the second.
    m = Match{};
    begin();
    to(0.8);
    // The rule that ends the match sets both; the turn pass shows it.
    m.noWinner = true;
    m.noWinnerReason = c.why;
    // Jumps straight to the pass, due at 1.0, without playing a round or fifty repeats to get
    // there. The flag and the reason are already set, so the pass has just to show the ending.
    m.phase = Phase::TurnPass;
    m.due = at(1.0);
    to(1.0);
    EXPECT_EQ(m.status, "No winner");
    EXPECT_TRUE(has(events, turn::Event::Kind::Hint, c.hint)) << c.hint;
    EXPECT_TRUE(has(events, turn::Event::Kind::Ended));
    EXPECT_EQ(texts::summaryTitle(o, m), c.title);
  }
}

// ------------------------------------------------------------------ what the summary counts

TEST_F(Machine, TheTallyCountsMovesChallengesLostTurnsAndTheMatchsLength) {
  begin();
  to(0.8);
  touch({2, 0}, 1.0);
  touch({2, 1}, 1.0);  // player 2 moves its own cup
  press(turn::Intent::Kind::Challenge, 1.5);
  // With two players, option 2 against mover 3 is player 1. In the four-player tests the same
  // option was seat 2.
  press(turn::Intent::Kind::Pick, 1.5, 2);
  press(turn::Intent::Kind::Confirm, 1.5);  // player 1 challenges, and loses
  to(1.5 + 8.65);
  EXPECT_EQ(m.tally.player[1].challengesMade, 1);
  EXPECT_EQ(m.tally.player[1].challengesWon, 0);
  // The debt exists from the verdict on, but the tally waits until the turn has been sat out, 3
  // seconds after the panel closes.
  EXPECT_EQ(m.tally.player[1].turnsSatOut, 0);
  to(1.5 + 8.65 + 3.0);  // player 1 sits its turn out, player 2 has the board again
  EXPECT_EQ(m.tally.player[1].turnsSatOut, 1);
  touch({3, 0}, 13.5);
  touch({3, 1}, 13.5);
  // Seat 3's move at 13.5 gives seat 1 the board at 13.5 + 3.2 + 0.8 = 17.5, so by 18.5 it is
  // free.
  to(17.7 + 0.8);  // player 1's turn
  ASSERT_EQ(m.phase, Phase::PersonToMove);
  touch({3, 7}, 18.5);
  touch({3, 6}, 18.5);  // player 1 moves
  EXPECT_EQ(m.tally.player[1].moves, 1);
  EXPECT_EQ(m.tally.player[2].moves, 2);
  // The length runs up to the latest time the machine was given, here the touch at 18.5, and
  // includes the time spent in the panel and on the lost turn.
  EXPECT_EQ(m.tally.lengthMicros, at(18.5));
  // A match read back counts on from where it went on; the time away does not count.
  Match back = m;
  // Without a last seen time there is nothing to measure from, so resuming at 1000 adds nothing.
  // The next call, 0.8 seconds later, adds just that: 18.5 + 0.8 = 19.3.
  back.tally.clockSeen.reset();
  turn::resume(back, o, at(1000), draws);
  turn::advance(back, o, at(1000.8), draws);
  EXPECT_EQ(back.tally.lengthMicros, at(18.5 + 0.8));
  // A new match starts from nothing.
  begin();
  EXPECT_EQ(m.tally.player[2].moves, 0);
  EXPECT_EQ(m.tally.lengthMicros, 0);
}

TEST(Texts, TheSummaryHasALineForEveryPlayerOfTheLayoutAndTheLength) {
  Match m;
  m.won = true;
  m.seatToMove = 4;
  // The four numbers are moves, challenges made, challenges won and turns sat out. The summary
  // puts the won ones first, so 2 made and 1 won reads 1/2.
  m.tally.player[1] = {12, 2, 1, 1};
  m.tally.player[4] = {9, 0, 0, 0};
  m.tally.lengthMicros = at(245.9);
  EXPECT_EQ(texts::summaryTitle(options(MatchLayout::FourPlayers), m), "Player 4 won");
  EXPECT_EQ(texts::summaryLines(options(MatchLayout::FourPlayers), m),
            "Player 1: 12 moves, challenges 1/2, sat out 1\n"
            "Player 2: 0 moves, challenges 0/0, sat out 0\n"
            "Player 3: 0 moves, challenges 0/0, sat out 0\n"
            "Player 4: 9 moves, challenges 0/0, sat out 0\n"
            "Length 4:05");
  // Two teams: the winning seat's team is its player.
  EXPECT_EQ(texts::summaryTitle(options(MatchLayout::TwoTeams), m), "Player 2 won");
  // Two teams have two players, so the 9 moves stored under player 4 appear nowhere.
  EXPECT_EQ(texts::summaryLines(options(MatchLayout::TwoTeams), m),
            "Player 1: 12 moves, challenges 1/2, sat out 1\nPlayer 2: 0 moves, challenges 0/0, sat out 0\nLength 4:05");
  // Part seconds are dropped, not rounded, as with 245.9 giving 4:05 above. Minutes run on past 59
  // with no hours, and a length below zero is shown as 0:00.
  EXPECT_EQ(texts::minutesAndSeconds(at(59.999)), "0:59");
  EXPECT_EQ(texts::minutesAndSeconds(at(3600)), "60:00");
  EXPECT_EQ(texts::minutesAndSeconds(-5), "0:00");
}

}  // namespace
}  // namespace wc
