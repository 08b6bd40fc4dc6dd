#include "ai/ExpertPlayer.h"

#include <algorithm>
#include <cmath>

#include "ai/ExpertSearch.h"
#include "ai/MemoryUpkeep.h"
#include "ai/TargetSearch.h"

namespace wc::ai {

namespace {

using expert::Move;
using expert::Position;
using expert::Table;

// How many of the moves that look best at once are followed through the others' replies.
constexpr int kFollowed = 8;
// Scores this close are equal: a draw decides between them.
constexpr double kSameScore = 1e-9;
// The least a challenge must be worth, in moves of one cell.
constexpr double kChallengeMargin = 0.05;
// What a move that brings none of its own cups nearer its goal line costs, for each time the
// seat has faced the position before: only such moves can go round in a circle (a cup brought
// forward cannot come back unchallenged, but by a goal line's reveal). It plays to win, so it
// does not go round even when behind, where a circle would end the match with no winner.
constexpr double kGoingRound = 1.0;
// And what such a move costs for each of its own turns in a row without bringing a cup forward,
// beyond the first few.
constexpr int kPatience = 4;
constexpr double kStalling = 0.5;

int timesFaced(const CupBeliefs* b, std::uint32_t key) {
  if (!b) return 0;
  for (int i = 0; i < CupBeliefs::kRecent; ++i)
    if (b->facedTimes[i] > 0 && b->facedKey[i] == key) return b->facedTimes[i];
  return 0;
}

// Notes the position faced now; a new one takes the place of the one faced least often.
void noteFaced(CupBeliefs* b, std::uint32_t key) {
  if (!b) return;
  int least = 0;
  for (int i = 0; i < CupBeliefs::kRecent; ++i) {
    if (b->facedTimes[i] > 0 && b->facedKey[i] == key) {
      if (b->facedTimes[i] < 255) ++b->facedTimes[i];
      return;
    }
    if (b->facedTimes[i] < b->facedTimes[least]) least = i;
  }
  b->facedKey[least] = key;
  b->facedTimes[least] = 1;
}

bool isOwnCode(int v) { return (v >= knowledge::kOwn && v <= knowledge::kUnsure) || v == knowledge::kRevealedOwn; }

Table tableOf(const SeatView& v) {
  Table t;
  t.options = &v.options;
  t.self = v.seat;
  for (int k = 1; k <= kSeats; ++k) t.levels[k] = v.options.seatLevel[k];
  return t;
}

// The way a move goes, from the search that finds it on the public picture.
std::vector<Cell> wayOf(const Grid& seen, int seat, Cell from, Cell to) {
  Grid picture;
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y)
      picture[x][y] = seen[x][y] == cellcode::kEmpty ? 0 : rules::isCorner(x, y) ? 9 : kHiddenCup;
  rules::ReachTree tree;
  rules::searchReach(picture, seat, from, {kLanding, kReachable, true}, &tree, nullptr);
  return tree.pathTo(to);
}

struct Scored {
  Move move;
  double risk = 0;
  double score = 0;
  bool forward = false;  // it brings one of its own cups nearer its goal line
};

}  // namespace

Choice expertMove(SeatView& view, Draws& draws) {
  Choice out;
  if (!isSeat(view.seat) || !view.seen) return out;
  out.forcedCup = holdsRevealedCup(view.layer);
  const Table t = tableOf(view);
  const Position now = expert::picture(view);
  Move list[256];
  const int n = expert::moves(now, view.seat, false, list, 256);
  if (n == 0) return out;

  // Every move at a glance: the position it makes, and for a move of another's cup, the chance
  // that it is challenged (and taken back, which costs the move).
  const double standing = expert::evaluate(now, t);
  std::vector<Scored> scored;
  scored.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const Move m = list[i];
    const expert::Cup& cup = now.cup[m.cup];
    Scored s{m};
    // A move into its own goal line is never open to challenge.
    if (cup.owner != view.seat && !rules::inGoalLine(view.seat, m.to.x, m.to.y))
      s.risk = expert::challengeChance(now, t, m.cup);
    Position after = now;
    expert::apply(after, view.seat, m);
    expert::markWins(after, t, view.seat);
    s.score = (1 - s.risk) * expert::evaluate(after, t) + s.risk * standing;
    scored.push_back(s);
  }
  std::stable_sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) { return a.score > b.score; });
  // Those that tie with the last one followed are followed too: no order of the search decides.
  std::size_t followed = std::min(scored.size(), static_cast<std::size_t>(kFollowed));
  while (followed < scored.size() && scored[followed].score >= scored[followed - 1].score - kSameScore) ++followed;
  scored.resize(followed);

  // The best of them through the round of replies that follows.
  const std::uint32_t here = expert::publicKey(now, view.seat);
  const int seenBefore = timesFaced(view.beliefs, here);
  const int stalled = view.beliefs ? view.beliefs->stalled : 0;
  const double waiting = kGoingRound * seenBefore + kStalling * std::max(0, stalled - kPatience);
  const rules::SeatGeometry& g = rules::kSeatGeometry[view.seat];
  for (Scored& s : scored) {
    const expert::Cup& cup = now.cup[s.move.cup];
    s.forward = cup.owner == view.seat && std::abs(rules::across(g, s.move.to.x, s.move.to.y) - g.goalLine) <
                                              std::abs(rules::across(g, cup.x, cup.y) - g.goalLine);
  }
  const int next = expert::nextSeat(t, view.seat);
  bool anyRisk = false;
  for (const Scored& s : scored) anyRisk = anyRisk || s.risk > 0;
  // Two rounds ahead against a computer whose replies the rules foretell; one against anybody else.
  const int depth = view.options.layout == MatchLayout::TwoPlayers && habitsOf(t.levels[next]).keepsRules ? 2 : 1;
  const double takenBack = anyRisk ? expert::afterReplies(now, t, next, nullptr, depth) : 0;
  for (Scored& s : scored) {
    Position after = now;
    if (s.risk > 0) expert::letPass(after, t, s.move.cup);
    expert::apply(after, view.seat, s.move);
    expert::markWins(after, t, view.seat);
    std::uint32_t faced = 0;
    // A win now beats any the search foresees.
    const double played = after.won[view.seat] ? 2 * expert::kWon : expert::afterReplies(after, t, next, &faced, depth);
    s.score = (1 - s.risk) * played + s.risk * takenBack;
    // Going round: a move that brings nothing of its own forward from a position it faced
    // before, or one after which it expects to face a position it faced before.
    if (!after.won[view.seat]) s.score -= (s.forward ? 0.0 : waiting) + kGoingRound * timesFaced(view.beliefs, faced);
  }
  double best = -1e18;
  for (const Scored& s : scored) best = std::max(best, s.score);
  std::vector<const Scored*> equal;
  for (const Scored& s : scored)
    if (s.score >= best - kSameScore) equal.push_back(&s);
  const Scored& pick = *equal[static_cast<std::size_t>(draws.draw()) % equal.size()];
  const Move chosen = pick.move;
  noteFaced(view.beliefs, here);
  if (view.beliefs) view.beliefs->stalled = pick.forward ? 0 : static_cast<std::uint8_t>(std::min(255, stalled + 1));

  const Cell from{now.cup[chosen.cup].x, now.cup[chosen.cup].y};
  out.move = PlannedMove{from, chosen.to, wayOf(*view.seen, view.seat, from, chosen.to)};
  return out;
}

bool expertChallenges(SeatView& view, bool mayChallenge, Draws&) {
  const Cell from = view.lastMove.from, to = view.lastMove.to;
  if (!mayChallenge || !view.seen || view.lastMove.mover == view.seat) return false;
  if (!rules::onBoard(from.x, from.y) || !rules::onBoard(to.x, to.y)) return false;
  if ((*view.seen)[to.x][to.y] != kHiddenCup) return false;
  const Table t = tableOf(view);
  // Until the turn passes, its layer keeps what it knew of the cup at the cell it left.
  const Position now = expert::picture(view, &from, &to);
  const int c = now.at[to.x][to.y];
  if (c < 0) return false;
  const bool mine = isOwnCode(view.layer[from.x][from.y]);
  const double notMovers = mine ? 1.0 : 1.0 - now.cup[c].ownerChance[view.lastMove.mover];
  if (notMovers <= 0) return false;
  // Taken back, the cup stands where it was; lost, the challenge costs a turn.
  Position undone = now;
  undone.at[to.x][to.y] = expert::kFree;
  undone.at[from.x][from.y] = static_cast<std::int8_t>(c);
  undone.cup[c].x = static_cast<std::int8_t>(from.x);
  undone.cup[c].y = static_cast<std::int8_t>(from.y);
  Position lost = now;
  ++lost.sitOut[view.seat];
  const double standing = expert::evaluate(now, t);
  const double gain = expert::evaluate(undone, t) - standing;
  const double cost = standing - expert::evaluate(lost, t);
  return notMovers * gain - (1 - notMovers) * cost > kChallengeMargin;
}

}  // namespace wc::ai
