// The Expert level on the turn machine alone: it decides from what every seat may know and
// never from the board's hidden truth, it reads owners from the public play, a saved match
// keeps its reading, and it beats Hard clearly on a short league of fixed seeds.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "ai/OwnerBeliefs.h"
#include "core/MatchRecord.h"
#include "core/MatchRules.h"
#include "core/TurnMachine.h"
#include "support/League.h"

namespace wc {
namespace {

// The headless backend's unscripted draws, counted.
struct SeededDraws final : Draws {
  explicit SeededDraws(unsigned seed) : gen(seed) {}
  int draw() override {
    ++drawn;
    return std::uniform_int_distribution<int>(0, 99)(gen);
  }
  std::mt19937 gen;
  int drawn = 0;
};

MatchOptions fourPlayers(int seat1, int others) {
  league::Setup s;
  s.cups = CupCount::Six;
  s.layout = MatchLayout::FourPlayers;
  for (int k = 1; k <= kSeats; ++k) s.level[k] = k == 1 ? seat1 : others;
  return league::optionsFor(s);
}

// Steps the match to its next due step; false once it has ended or waits for a person.
bool step(Match& m, const MatchOptions& o, Draws& d, turn::Events* out = nullptr) {
  if (m.won || m.noWinner) return false;
  const std::optional<std::int64_t> due = turn::nextDue(m);
  if (!due) return false;
  turn::Events e = turn::advance(m, o, *due, d);
  if (out) *out = std::move(e);
  return true;
}

// The same position with two hidden cups of two other seats swapped: who owns them is all that
// differs, on the board and in their owners' layers.
Match withOwnersSwapped(const Match& m, int a, int b, Cell* swapped = nullptr) {
  Match n = m;
  std::vector<Cell> ofA, ofB;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      if (m.board[x][y] == a) ofA.push_back({x, y});
      if (m.board[x][y] == b) ofB.push_back({x, y});
    }
  if (ofA.empty() || ofB.empty()) return n;
  const Cell p = swapped && m.board[swapped->x][swapped->y] == a ? *swapped : ofA.back(), q = ofB.front();
  std::swap(n.board[p.x][p.y], n.board[q.x][q.y]);
  for (int seat : {a, b}) std::swap(n.knowledge[seat][p.x][p.y], n.knowledge[seat][q.x][q.y]);
  if (swapped) *swapped = q;
  return n;
}

bool sameBoard(const Grid& a, const Grid& b) { return std::equal(&a[0][0], &a[0][0] + 64, &b[0][0]); }

// Two positions that differ only in whose two hidden cups are give the Expert the same move and
// the same draws, and the same answer to a move it looks at: it sees what everybody sees.
TEST(Expert, PositionsDifferingOnlyInHiddenOwnersGetTheSameDecisions) {
  const MatchOptions play = fourPlayers(kExpert, 3);
  MatchOptions onlyTheExpertLooks = play;  // the others' looks read their own layers
  for (int k = 2; k <= kSeats; ++k) onlyTheExpertLooks.seatLevel[k] = 0;
  Match m;
  SeededDraws draws(7);
  rules::setOutBoard(m, play);
  turn::begin(m, play, 0, draws);
  int moves = 0, looks = 0;
  while (moves < 40 && step(m, play, draws)) {
    if (m.phase == Phase::ComputerThinking && m.seatToMove == 1) {
      Match a = m, b = withOwnersSwapped(m, 2, 4);
      ASSERT_FALSE(sameBoard(a.board, b.board));
      SeededDraws da(99), db(99);
      turn::advance(a, play, a.due, da);
      turn::advance(b, play, b.due, db);
      ASSERT_TRUE(a.plannedMove && b.plannedMove);
      EXPECT_EQ(a.plannedMove->from, b.plannedMove->from) << "move " << moves;
      EXPECT_EQ(a.plannedMove->to, b.plannedMove->to) << "move " << moves;
      EXPECT_EQ(da.drawn, db.drawn);
      ++moves;
    }
    if (m.phase == Phase::Countdown && m.moveOpen && !m.challengeChecked && m.lastMove.mover != 1) {
      // The moved cup is its mover's in one position and another seat's in the other.
      Cell moved = m.lastMove.to;
      Match a = m, b = withOwnersSwapped(m, m.lastMove.mover, m.lastMove.mover == 4 ? 2 : 4, &moved);
      SeededDraws da(5), db(5);
      turn::computersLook(a, onlyTheExpertLooks, da);
      turn::computersLook(b, onlyTheExpertLooks, db);
      EXPECT_EQ(a.computerChallenges, b.computerChallenges);
      EXPECT_EQ(da.drawn, db.drawn);
      ++looks;
    }
  }
  EXPECT_GE(moves, 20);
  EXPECT_GE(looks, 20);
}

// What every seat saw: the set-out tells whose each cup is; a cup moves with its reading; a
// verdict settles a cup; and where nothing is known, the mover and the seats that let a move
// pass say the most.
TEST(Expert, BeliefsFollowThePublicPlay) {
  const MatchOptions o = fourPlayers(kExpert, 3);
  Match m;
  rules::setOutBoard(m, o);
  Grid seen;
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) seen[x][y] = isSeat(m.board[x][y]) ? ai::kHiddenCup : m.board[x][y];
  CupBeliefs b;
  ai::beliefsAtSetOut(b, o, seen);
  const Grid& layer = m.knowledge[1];
  double p[kSeats + 1];
  const Cell seat4{0, 3};  // on seat 4's start line
  ai::ownerChances(b, layer, 1, o, seat4, p);
  EXPECT_DOUBLE_EQ(p[4], 1.0);
  ai::beliefsAfterMove(b, layer, 1, o, seat4, {1, 4}, 4, 0, false);
  EXPECT_EQ(ai::likeliestOwner(b, layer, 1, o, {1, 4}), 4);
  for (int k = 0; k < kSeats; ++k) EXPECT_EQ(b.against[seat4.x][seat4.y][k], 0) << "nothing stands there any more";

  // A cup nothing is known of: the seat that moves it is likely its owner, and a Hard seat that
  // let the move pass unchallenged is not.
  const Cell unknown{3, 3};
  for (auto& v : b.against[unknown.x][unknown.y]) v = 0;
  ai::ownerChances(b, layer, 1, o, unknown, p);
  EXPECT_NEAR(p[2], 1.0 / 3, 1e-9);
  EXPECT_DOUBLE_EQ(p[1], 0.0) << "its own layer says it is not its own";
  ai::beliefsAfterMove(b, layer, 1, o, unknown, {3, 2}, 3, 0, false);
  ai::ownerChances(b, layer, 1, o, {3, 2}, p);
  EXPECT_GT(p[3], 0.8);
  for (auto& v : b.against[3][2]) v = 0;
  ai::beliefsAfterCountdown(b, layer, 1, o, {3, 2}, 3);
  ai::ownerChances(b, layer, 1, o, {3, 2}, p);
  EXPECT_GT(p[3], p[2] * 5) << "seats 2 and 4 would have challenged a move of their own cup";
  // The verdict: the owner is shown.
  ai::beliefsAfterVerdict(b, {3, 2}, {3, 3}, 2);
  ai::ownerChances(b, layer, 1, o, {3, 3}, p);
  EXPECT_DOUBLE_EQ(p[2], 1.0);
  EXPECT_EQ(ai::holdOf(b, {3, 3}).p[0], 1.0) << "its owner knows it again";
}

// A Hard seat's memory of its own cup: a move of it that it lets pass tells that it no longer
// held it as surely its own, and it then doubts it until it gives it up.
TEST(Expert, AnOwnerThatLetsAMoveOfItsCupPassHadLostTrackOfIt) {
  const MatchOptions o = fourPlayers(kExpert, 3);
  Match m;
  rules::setOutBoard(m, o);
  CupBeliefs b;
  const Cell c{3, 3};
  for (int k = 1; k <= kSeats; ++k) b.against[c.x][c.y][k - 1] = k == 2 ? 0 : CupBeliefs::kRuledOut;
  b.doubted[c.x][c.y] = 30;
  b.unsure[c.x][c.y] = 20;
  ai::beliefsAfterCountdown(b, m.knowledge[1], 1, o, c, 3);
  const ai::Hold h = ai::holdOf(b, c);
  EXPECT_NEAR(h.p[0], 0.0, 1e-9) << "sure of it, Hard would have challenged";
  EXPECT_GT(h.p[3], 0.5) << "unsure of it, its look gave it up";
}

// A match read back from its record goes on as the match it was saved from: the same moves,
// the Expert's reading of the play included.
TEST(Expert, AMatchReadBackGoesOnAsItWouldHave) {
  const MatchOptions o = fourPlayers(kExpert, 3);
  Match m;
  SeededDraws draws(3);
  rules::setOutBoard(m, o);
  turn::begin(m, o, 0, draws);
  turn::Events ev;
  // On to a turn start some way into the match, just saved.
  int saves = 0;
  while (step(m, o, draws, &ev)) {
    bool saved = false;
    for (const turn::Event& e : ev) saved = saved || e.kind == turn::Event::Kind::Save;
    if (saved && m.advanced && m.phase == Phase::TurnStart && ++saves == 60) break;
  }
  ASSERT_EQ(saves, 60);
  std::string why;
  const auto back = matchrecord::read(matchrecord::write(o, m), why);
  ASSERT_TRUE(back) << why;
  Match r = back->match;
  SeededDraws rdraws = draws;
  turn::resume(r, back->options, m.due - 800'000, rdraws);
  ASSERT_EQ(r.due, m.due);
  std::vector<LastMove> went, goes;
  auto note = [](std::vector<LastMove>& into, const Match& x) {
    if (into.empty() || !(into.back().from == x.lastMove.from && into.back().to == x.lastMove.to &&
                          into.back().mover == x.lastMove.mover))
      into.push_back(x.lastMove);
  };
  for (int i = 0; i < 400 && step(m, o, draws); ++i) note(went, m);
  for (int i = 0; i < 400 && step(r, back->options, rdraws); ++i) note(goes, r);
  ASSERT_EQ(went.size(), goes.size());
  for (std::size_t i = 0; i < went.size(); ++i) {
    EXPECT_EQ(went[i].from, goes[i].from) << i;
    EXPECT_EQ(went[i].to, goes[i].to) << i;
  }
  EXPECT_EQ(m.won, r.won);
}

// A short league on fixed seeds: if the Expert stops beating Hard clearly, from either seat,
// this fails.
TEST(ExpertLeague, BeatsHardClearlyFromEitherSeat) {
  const std::vector<league::Pairing> pairings = {{kExpert, 3, CupCount::Three, MatchLayout::TwoPlayers},
                                                 {kExpert, 3, CupCount::Six, MatchLayout::TwoPlayers},
                                                 {kExpert, 3, CupCount::Three, MatchLayout::FourPlayers}};
  const std::vector<league::Tally> t = league::run(pairings, 60);
  int won = 0, played = 0;
  for (int p = 0; p < 2; ++p) {
    SCOPED_TRACE(league::line(t[static_cast<std::size_t>(p)]));
    won += t[static_cast<std::size_t>(p)].wins();
    played += t[static_cast<std::size_t>(p)].matches();
    for (int seat : {1, 3}) EXPECT_GE(t[static_cast<std::size_t>(p)].won[seat], 39) << "65 % of 60 from seat " << seat;
    EXPECT_EQ(t[static_cast<std::size_t>(p)].unfinished, 0);
  }
  EXPECT_GE(won * 100, 75 * played) << "pooled over both seats and both cup counts";
  SCOPED_TRACE(league::line(t[2]));
  EXPECT_GE(t[2].wins() * 100, 45 * t[2].matches()) << "one Expert among three Hard";
}

}  // namespace
}  // namespace wc
