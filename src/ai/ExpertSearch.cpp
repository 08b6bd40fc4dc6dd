#include "ai/ExpertSearch.h"

#include <algorithm>
#include <cmath>

#include "ai/TargetSearch.h"
#include "core/Seats.h"

namespace wc::ai::expert {

namespace {

// What a lost turn costs, in moves of one cell; what a cup its owner has given up costs that
// owner (it will not move it until something tells it again); how many of its moves a second
// round follows; how close two rivals' distances must be for both to count as the one to beat.
constexpr double kLostTurn = 1.5;
constexpr double kGivenUp = 8.0;
constexpr int kSecondRound = 5;
constexpr double kRivalSpread = 2.0;

bool isOwnCode(int v) { return (v >= knowledge::kOwn && v <= knowledge::kUnsure) || v == knowledge::kRevealedOwn; }

int lockedIn(const Position& p, int k) {
  const rules::SeatGeometry& g = rules::kSeatGeometry[k];
  int n = 0;
  for (int c = 1; c <= 6; ++c) {
    const Cell cell = rules::onLine(g, g.goalLine, c);
    if (p.at[cell.x][cell.y] == kBlocked) ++n;
  }
  return n;
}

bool finished(const Position& p, const Table& t, int k) {
  const int cups = cupsPerSeat(t.options->cups);
  if (cups == 0 || lockedIn(p, k) != cups) return false;
  const int partner = seats::teammate(k, t.options->layout);
  return partner == 0 || lockedIn(p, partner) == cups;
}

bool anyWon(const Position& p) {
  for (int k = 1; k <= kSeats; ++k)
    if (p.won[k]) return true;
  return false;
}

bool scanBefore(Cell a, Cell b) { return a.y != b.y ? a.y < b.y : a.x < b.x; }

}  // namespace

std::uint32_t publicKey(const Position& p, int seatToMove) {
  std::uint32_t h = 2166136261u;
  auto add = [&h](int v) {
    h ^= static_cast<std::uint32_t>(v);
    h *= 16777619u;
  };
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) {
      const int i = p.at[x][y];
      add(i == kFree ? 0 : i == kBlocked ? 7 : p.cup[i].revealed ? cellcode::kRevealed + p.cup[i].owner : kHiddenCup);
    }
  add(seatToMove);
  return h;
}

int nextSeat(const Table& t, int seat) { return isSeat(seat) ? layoutInfo(t.options->layout).next[seat] : 0; }

Position picture(const SeatView& v, const Cell* pendingFrom, const Cell* pendingTo) {
  Position p;
  static const CupBeliefs kNothingKnown{};
  const CupBeliefs& b = v.beliefs ? *v.beliefs : kNothingKnown;
  const Grid& seen = *v.seen;
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) {
      const int s = seen[x][y];
      p.at[x][y] = kFree;
      if (rules::isCorner(x, y) || s == cellcode::kLocked) {
        p.at[x][y] = kBlocked;
        continue;
      }
      const bool revealed = s > cellcode::kRevealed && s <= cellcode::kRevealed + kSeats;
      if (s != kHiddenCup && !revealed) continue;
      if (p.cups >= kMaxCups) continue;
      Cup& c = p.cup[p.cups];
      c = Cup{};
      c.x = static_cast<std::int8_t>(x);
      c.y = static_cast<std::int8_t>(y);
      c.revealed = revealed;
      const Cell here{x, y};
      int layerValue = v.layer[x][y];
      if (pendingFrom && pendingTo && here == *pendingTo) layerValue = v.layer[pendingFrom->x][pendingFrom->y];
      if (isOwnCode(layerValue)) {
        c.owner = static_cast<std::int8_t>(v.seat);
        c.ownerChance[v.seat] = 1;
      } else if (revealed) {
        c.owner = static_cast<std::int8_t>(s - cellcode::kRevealed);
        c.ownerChance[c.owner] = 1;
      } else {
        double chance[kSeats + 1];
        ownerChances(b, v.layer, v.seat, v.options, here, chance);
        // The seat's own layer says this cup is not its own, whatever the beliefs say.
        chance[v.seat] = 0;
        int best = 0;
        for (int k = 1; k <= kSeats; ++k) {
          c.ownerChance[k] = static_cast<float>(chance[k]);
          if (chance[k] > (best ? chance[best] : 0.0)) best = k;
        }
        c.owner = static_cast<std::int8_t>(best);
        const Hold h = holdOf(b, here);
        for (int i = 0; i < 4; ++i) c.hold[i] = static_cast<float>(h.p[i]);
      }
      p.at[x][y] = static_cast<std::int8_t>(p.cups++);
    }
  for (int k = 1; k <= kSeats; ++k) p.sitOut[k] = v.turnsToSitOut ? std::max(0, v.turnsToSitOut[k]) : 0;
  return p;
}

int reach(const Position& p, int seat, int x0, int y0, Cell* out) {
  if (!isSeat(seat)) return 0;
  const rules::SeatGeometry& g = rules::kSeatGeometry[seat];
  int n = 0;
  for (rules::Direction d : g.forward) {
    const int x = x0 + d.dx, y = y0 + d.dy;
    if (rules::onBoard(x, y) && p.at[x][y] == kFree) out[n++] = Cell{x, y};
  }
  // Jump landings lie an even number of cells away on both axes, steps an odd number, so the
  // two never meet; each landing is searched from once.
  bool landed[8][8] = {};
  Cell stack[64];
  int top = 0;
  stack[top++] = Cell{x0, y0};
  while (top > 0) {
    const Cell f = stack[--top];
    for (rules::Direction d : g.forward) {
      const int jx = f.x + d.dx, jy = f.y + d.dy, lx = f.x + 2 * d.dx, ly = f.y + 2 * d.dy;
      if (!rules::onBoard(lx, ly) || p.at[jx][jy] == kFree || p.at[lx][ly] != kFree || landed[lx][ly]) continue;
      landed[lx][ly] = true;
      out[n++] = Cell{lx, ly};
      if (top < 64) stack[top++] = Cell{lx, ly};
    }
  }
  return n;
}

int moves(const Position& p, int seat, bool ownOnly, Move* out, int most) {
  bool forced = false;
  for (int i = 0; i < p.cups; ++i)
    if (!p.cup[i].locked && p.cup[i].revealed && p.cup[i].owner == seat) forced = true;
  int n = 0;
  Cell targets[64];
  for (int i = 0; i < p.cups && n < most; ++i) {
    const Cup& c = p.cup[i];
    if (c.locked) continue;
    if (forced ? !(c.revealed && c.owner == seat) : (c.revealed || (ownOnly && c.owner != seat))) continue;
    const int k = reach(p, seat, c.x, c.y, targets);
    for (int j = 0; j < k && n < most; ++j) out[n++] = Move{static_cast<std::int8_t>(i), targets[j]};
  }
  return n;
}

void apply(Position& p, int seat, Move m) {
  if (!m.valid()) return;
  Cup& c = p.cup[m.cup];
  p.at[c.x][c.y] = kFree;
  c.x = static_cast<std::int8_t>(m.to.x);
  c.y = static_cast<std::int8_t>(m.to.y);
  const bool wasRevealed = c.revealed;
  c.revealed = false;
  if (wasRevealed) c.hold[0] = 1, c.hold[1] = c.hold[2] = c.hold[3] = 0;  // its owner knows it again
  if (rules::inGoalLine(seat, m.to.x, m.to.y)) {
    if (c.owner == seat) {
      c.locked = true;
      p.at[m.to.x][m.to.y] = kBlocked;
      return;
    }
    c.revealed = true;
    c.hold[0] = 1, c.hold[1] = c.hold[2] = c.hold[3] = 0;
  }
  p.at[m.to.x][m.to.y] = m.cup;
}

void markWins(Position& p, const Table& t, int seat) {
  if (finished(p, t, seat)) {
    p.won[seat] = true;
    if (const int partner = seats::teammate(seat, t.options->layout)) p.won[partner] = true;
  }
}

double distance(const Position& p, const Table& t, int k) {
  if (p.won[k]) return 0;
  const rules::SeatGeometry& g = rules::kSeatGeometry[k];
  struct Own {
    int along, across;
  } own[kMaxCups];
  int n = 0;
  double givenUp = 0;
  const bool forgets = k != t.self && t.levels[k] >= 1 && t.levels[k] <= 3;
  for (int i = 0; i < p.cups; ++i) {
    const Cup& c = p.cup[i];
    if (c.locked || c.owner != k) continue;
    own[n++] = {rules::along(g, c.x, c.y), std::max(1, std::abs(rules::across(g, c.x, c.y) - g.goalLine))};
    if (forgets && !c.revealed) givenUp += c.hold[3];
  }
  // Order along the line, so that the fitting below may keep the order.
  for (int i = 1; i < n; ++i)
    for (int j = i; j > 0 && own[j].along < own[j - 1].along; --j) std::swap(own[j], own[j - 1]);
  int cell[6];
  double toll[6];
  int free = 0;
  for (int c = 1; c <= 6; ++c) {
    const Cell at = rules::onLine(g, g.goalLine, c);
    const int v = p.at[at.x][at.y];
    if (v == kBlocked) continue;  // one of its own, locked
    cell[free] = c;
    // A cell another cup stands on must be left first; a revealed cup leaves at its owner's turn.
    toll[free] = v >= 0 ? (p.cup[v].owner == k ? 0.0 : p.cup[v].revealed ? 0.3 : 0.7) : 0.0;
    ++free;
  }
  // Fit the cups, in their order, to free cells in theirs: each way is as long as the more of
  // its rows to go and its columns to cross (a diagonal step does one of each).
  double fit = 0;
  const int fitted = std::min(n, free);
  if (fitted > 0) {
    double dp[kMaxCups + 1][7];
    for (int j = 0; j <= free; ++j) dp[0][j] = 0;
    for (int i = 1; i <= fitted; ++i) {
      for (int j = 0; j < i; ++j) dp[i][j] = 1e9;
      for (int j = i; j <= free; ++j) {
        const int across = own[i - 1].across, along = std::abs(own[i - 1].along - cell[j - 1]);
        const double way = std::max(across, along) + toll[j - 1];
        dp[i][j] = std::min(dp[i][j - 1], dp[i - 1][j - 1] + way);
      }
    }
    fit = dp[fitted][free];
  }
  for (int i = fitted; i < n; ++i) fit += own[i].across + 3;  // more cups than cells: only a muddled picture
  return fit + kLostTurn * p.sitOut[k] + kGivenUp * givenUp;
}

double evaluate(const Position& p, const Table& t) {
  const MatchOptions& o = *t.options;
  const int self = t.self;
  const int partner = seats::teammate(self, o.layout);
  if (p.won[self]) return kWon;
  for (int k = 1; k <= kSeats; ++k)
    if (p.won[k] && seats::inPlay(o, k)) return -kWon;
  double mine = distance(p, t, self);
  if (partner) {
    const double a = mine, b = distance(p, t, partner);
    mine = std::max(a, b) + 0.3 * std::min(a, b);
    double theirs[2];
    int n = 0;
    for (int k = 1; k <= kSeats; ++k)
      if (k != self && k != partner && seats::inPlay(o, k) && n < 2) theirs[n++] = distance(p, t, k);
    if (n < 2) return -mine;
    return std::max(theirs[0], theirs[1]) + 0.3 * std::min(theirs[0], theirs[1]) - mine;
  }
  // The rival to beat is the one nearest to finishing; close rivals count together.
  double sum = 0, least = 1e9;
  double d[kSeats + 1];
  for (int k = 1; k <= kSeats; ++k) {
    if (k == self || !seats::inPlay(o, k)) continue;
    d[k] = distance(p, t, k);
    least = std::min(least, d[k]);
  }
  if (least >= 1e9) return -mine;
  for (int k = 1; k <= kSeats; ++k)
    if (k != self && seats::inPlay(o, k)) sum += std::exp(-(d[k] - least) / kRivalSpread);
  return least - kRivalSpread * std::log(sum) - mine;
}

Move expectedMove(const Position& p, const Table& t, int k) {
  const int level = t.levels[k];
  Move best;
  if (level >= 1 && level <= 3 && k != t.self) {
    // The rules' ranking: sources and targets in scan order, the first of equals kept.
    bool forced = false;
    for (int i = 0; i < p.cups; ++i)
      if (!p.cup[i].locked && p.cup[i].revealed && p.cup[i].owner == k) forced = true;
    const rules::SeatGeometry& g = rules::kSeatGeometry[k];
    int bu = 0, bv = 0;
    Cell targets[64];
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        const int i = p.at[x][y];
        if (i < 0) continue;
        const Cup& c = p.cup[i];
        if (c.owner != k) continue;
        if (forced ? !c.revealed : (c.revealed || c.hold[3] >= 0.5f)) continue;
        const int n = reach(p, k, x, y, targets);
        std::sort(targets, targets + n, scanBefore);
        const int u = rules::across(g, x, y);
        for (int j = 0; j < n; ++j) {
          const Cell to = targets[j];
          const int v = rules::across(g, to.x, to.y);
          bool takes = !best.valid();
          if (!takes && level == 1) takes = g.goalLine == 0 ? v < bv : v > bv;
          if (!takes && level != 1) {
            const int a = std::abs(v - u), b = std::abs(bv - bu);
            takes = a > b || (a == b && v < bv);
          }
          if (takes &&
              sidewaysNearGoalPays(k, Cell{x, y}, to, [&p](Cell goal) { return p.at[goal.x][goal.y] == kFree; })) {
            best = Move{static_cast<std::int8_t>(i), to};
            bu = u;
            bv = v;
          }
        }
      }
    return best;
  }
  // Anybody else: the move that looks best from its own side, among its own cups' moves and
  // the moves of others' cups into its goal line (which nobody may challenge).
  Table theirs = t;
  theirs.self = k;
  Move list[256];
  const int n = moves(p, k, false, list, 256);
  double most = -1e18;
  for (int i = 0; i < n; ++i) {
    const Cup& c = p.cup[list[i].cup];
    if (c.owner != k && !rules::inGoalLine(k, list[i].to.x, list[i].to.y)) continue;
    Position q = p;
    apply(q, k, list[i]);
    markWins(q, t, k);
    const double value = evaluate(q, theirs);
    if (value > most) {
      most = value;
      best = list[i];
    }
  }
  return best;
}

namespace {

// The self's moves that need no bluff (its own cups', and pushes of others' cups into its goal
// line, which nobody may challenge), each with the position it makes valued at once.
struct Option {
  Move move;
  double value;
};
int plainOptions(const Position& p, const Table& t, Option* out, int most) {
  Move list[256];
  const int n = moves(p, t.self, false, list, 256);
  int kept = 0;
  for (int i = 0; i < n && kept < most; ++i) {
    if (p.cup[list[i].cup].owner != t.self && !rules::inGoalLine(t.self, list[i].to.x, list[i].to.y)) continue;
    Position q = p;
    apply(q, t.self, list[i]);
    markWins(q, t, t.self);
    out[kept++] = {list[i], evaluate(q, t)};
  }
  return kept;
}

}  // namespace

double afterReplies(Position p, const Table& t, int first, std::uint32_t* faced, int depth) {
  int seat = first;
  for (int guard = 0; guard < kSeats && seat != t.self && isSeat(seat) && !anyWon(p); ++guard) {
    if (p.sitOut[seat] > 0) {
      --p.sitOut[seat];
    } else if (const Move m = expectedMove(p, t, seat); m.valid()) {
      apply(p, seat, m);
      markWins(p, t, seat);
    }
    seat = nextSeat(t, seat);
  }
  if (faced) *faced = publicKey(p, t.self);
  const double standing = evaluate(p, t);
  if (anyWon(p) || p.sitOut[t.self] > 0) return standing;
  Option options[256];
  const int n = plainOptions(p, t, options, 256);
  if (n == 0) return standing;
  // A win sooner is worth more than one later.
  if (depth <= 1) {
    // The position is worth what its next move can make of it.
    double most = standing;
    for (int i = 0; i < n; ++i) most = std::max(most, options[i].value >= kWon ? kWon + 1 : options[i].value);
    return most;
  }
  // Another round: its best few next moves (the first found of equals), each through the
  // replies again.
  const int followed = std::min(n, kSecondRound);
  std::stable_sort(options, options + n, [](const Option& a, const Option& b) { return a.value > b.value; });
  double most = -kWon;
  for (int i = 0; i < followed; ++i) {
    if (options[i].value >= kWon) return kWon + depth;
    Position q = p;
    apply(q, t.self, options[i].move);
    most = std::max(most, afterReplies(q, t, nextSeat(t, t.self), nullptr, depth - 1));
  }
  return most;
}

double challengeChance(const Position& p, const Table& t, int c) {
  const Cup& cup = p.cup[c];
  if (cup.owner == t.self || cup.revealed) return 0;
  const MatchOptions& o = *t.options;
  const int partner = seats::teammate(t.self, o.layout);
  double none = 1;
  for (int j = 1; j <= kSeats; ++j) {
    if (j == t.self || j == partner || !seats::inPlay(o, j)) continue;
    const Habits h = habitsOf(t.levels[j]);
    const double owns = cup.ownerChance[j];
    // A computer of the rules' levels challenges only a cup it holds as its own; another Expert
    // follows every cup as this seat does, and takes back what does not help it; a person might
    // challenge anything, its own cups most.
    const double challenges = h.keepsRules             ? owns * (cup.hold[0] * h.onSure + cup.hold[1] * h.onDoubted)
                              : t.levels[j] == kExpert ? h.onSure
                                                       : owns * h.onSure + (1 - owns) * 0.2;
    none *= 1 - std::clamp(challenges, 0.0, 1.0);
  }
  return 1 - none;
}

void letPass(Position& p, const Table& t, int c) {
  Cup& cup = p.cup[c];
  const int owner = cup.owner;
  if (!isSeat(owner) || owner == t.self || seats::teammate(t.self, t.options->layout) == owner) return;
  const int level = t.levels[owner];
  const Habits h = habitsOf(level);
  if (!h.keepsRules) return;
  float next[4] = {static_cast<float>(cup.hold[0] * (1 - h.onSure)),
                   static_cast<float>(cup.hold[1] * (1 - h.onDoubted)), cup.hold[2], cup.hold[3]};
  next[3] += next[2];
  next[2] = 0;
  if (level == 1) {
    next[2] = next[1];
    next[1] = 0;
  }
  const float sum = next[0] + next[1] + next[2] + next[3];
  for (int i = 0; i < 4; ++i) cup.hold[i] = sum > 0 ? next[i] / sum : (i == 0 ? 1.0f : 0.0f);
}

}  // namespace wc::ai::expert
