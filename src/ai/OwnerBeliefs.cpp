#include "ai/OwnerBeliefs.h"

#include <algorithm>
#include <cmath>

#include "core/MatchRules.h"
#include "core/Seats.h"

namespace wc::ai {

namespace {

constexpr int kRuledOut = CupBeliefs::kRuledOut;

bool isOwnCode(int v) { return (v >= knowledge::kOwn && v <= knowledge::kUnsure) || v == knowledge::kRevealedOwn; }

// Whether seat k may own a cup that `self` does not hold as its own.
bool candidate(const MatchOptions& o, int self, int k) { return k != self && seats::inPlay(o, k); }

int levelOf(const MatchOptions& o, int seat) { return isSeat(seat) ? o.seatLevel[seat] : 0; }

// The evidence of an event that is `likelihood` times as likely if seat k owns the cup as if
// it does not, in half bits against k.
int pointsFor(double likelihood) {
  if (likelihood >= 1) return 0;
  if (likelihood <= 0) return kRuledOut;
  return std::min(kRuledOut, static_cast<int>(std::lround(-2.0 * std::log2(likelihood))));
}

// Keeps the evidence small: the likeliest candidate stands at 0, and a cup that every
// candidate was ruled out for (only a hand-made position gets there) starts again from nothing.
void settle(CupBeliefs& b, const MatchOptions& o, int self, Cell c) {
  std::uint8_t* against = b.against[c.x][c.y];
  int least = kRuledOut;
  for (int k = 1; k <= kSeats; ++k)
    if (candidate(o, self, k)) least = std::min<int>(least, against[k - 1]);
  for (int k = 1; k <= kSeats; ++k) {
    if (!candidate(o, self, k)) continue;
    const int v = least >= kRuledOut ? 0 : against[k - 1] - least;
    against[k - 1] = static_cast<std::uint8_t>(std::min(v, kRuledOut));
  }
}

void addAgainst(CupBeliefs& b, Cell c, int k, int points) {
  std::uint8_t& v = b.against[c.x][c.y][k - 1];
  v = static_cast<std::uint8_t>(std::min(kRuledOut, v + points));
}

void setOwner(CupBeliefs& b, Cell c, int owner) {
  for (int k = 1; k <= kSeats; ++k) b.against[c.x][c.y][k - 1] = k == owner ? 0 : kRuledOut;
}

void setHold(CupBeliefs& b, Cell c, Hold h) {
  double sum = 0;
  for (double& p : h.p) sum += (p = std::max(0.0, p));
  if (sum <= 0) h = Hold{}, sum = 1;
  auto percent = [&](double p) { return static_cast<std::uint8_t>(std::clamp(std::lround(100 * p / sum), 0L, 100L)); };
  std::uint8_t d = percent(h.p[1]), u = percent(h.p[2]), g = percent(h.p[3]);
  // Rounding must not leave more than the whole.
  while (d + u + g > 100) {
    std::uint8_t& most = d >= u && d >= g ? d : (u >= g ? u : g);
    --most;
  }
  b.doubted[c.x][c.y] = d;
  b.unsure[c.x][c.y] = u;
  b.givenUp[c.x][c.y] = g;
}

void clearCell(CupBeliefs& b, Cell c) {
  for (auto& v : b.against[c.x][c.y]) v = 0;
  b.doubted[c.x][c.y] = b.unsure[c.x][c.y] = b.givenUp[c.x][c.y] = 0;
}

void carry(CupBeliefs& b, Cell from, Cell to) {
  if (from == to) return;
  for (int k = 0; k < kSeats; ++k) b.against[to.x][to.y][k] = b.against[from.x][from.y][k];
  b.doubted[to.x][to.y] = b.doubted[from.x][from.y];
  b.unsure[to.x][to.y] = b.unsure[from.x][from.y];
  b.givenUp[to.x][to.y] = b.givenUp[from.x][from.y];
  clearCell(b, from);
}

bool holdsCupSeen(int v) { return v == kHiddenCup || v == cellcode::kLocked || (v >= 11 && v <= 14); }
bool movableSeen(int v) { return v == kHiddenCup || (v >= 11 && v <= 14); }
bool inner(int x, int y) { return x >= 1 && x <= 6 && y >= 1 && y <= 6; }

}  // namespace

Habits habitsOf(int level) {
  switch (level) {
    case 1: return {0.15, 0.20, 0.49, 0.49, true};
    case 2: return {0.10, 0.10, 1.00, 1.00, true};
    case 3: return {0.07, 0.05, 1.00, 0.49, true};
    case kExpert: return {0.20, 0.0, 0.85, 0.85, false};
    default: return {0.30, 0.0, 0.50, 0.50, false};  // a person
  }
}

Hold holdOf(const CupBeliefs& b, Cell c) {
  Hold h;
  h.p[1] = b.doubted[c.x][c.y] / 100.0;
  h.p[2] = b.unsure[c.x][c.y] / 100.0;
  h.p[3] = b.givenUp[c.x][c.y] / 100.0;
  h.p[0] = std::max(0.0, 1.0 - h.p[1] - h.p[2] - h.p[3]);
  return h;
}

void ownerChances(const CupBeliefs& b, const Grid& layer, int self, const MatchOptions& o, Cell c,
                  double out[kSeats + 1]) {
  for (int k = 0; k <= kSeats; ++k) out[k] = 0;
  if (!rules::onBoard(c.x, c.y)) return;
  if (isOwnCode(layer[c.x][c.y])) {
    out[self] = 1;
    return;
  }
  double sum = 0;
  for (int k = 1; k <= kSeats; ++k) {
    if (!candidate(o, self, k)) continue;
    const int a = b.against[c.x][c.y][k - 1];
    out[k] = a >= kRuledOut ? 0 : std::exp2(-a / 2.0);
    sum += out[k];
  }
  if (sum <= 0) {
    for (int k = 1; k <= kSeats; ++k) out[k] = candidate(o, self, k) ? 1 : 0;
    sum = 0;
    for (int k = 1; k <= kSeats; ++k) sum += out[k];
  }
  if (sum > 0)
    for (int k = 1; k <= kSeats; ++k) out[k] /= sum;
}

int likeliestOwner(const CupBeliefs& b, const Grid& layer, int self, const MatchOptions& o, Cell c) {
  double p[kSeats + 1];
  ownerChances(b, layer, self, o, c, p);
  int best = 0;
  for (int k = 1; k <= kSeats; ++k)
    if (p[k] > (best ? p[best] : 0.0)) best = k;
  return best;
}

void beliefsAtSetOut(CupBeliefs& b, const MatchOptions& o, const Grid& seen) {
  b = CupBeliefs{};
  for (int seat = 1; seat <= kSeats; ++seat) {
    if (!seats::inPlay(o, seat)) continue;
    for (Cell c : rules::startingCells(seat, o.cups))
      if (holdsCupSeen(seen[c.x][c.y])) setOwner(b, c, seat);
  }
}

void beliefsAtComputerTurn(CupBeliefs& b, const Grid& layer, int self, const MatchOptions& o, const Grid& seen,
                           int seat) {
  const Habits h = habitsOf(levelOf(o, seat));
  if (!h.keepsRules || seat == self || !seats::inPlay(o, seat)) return;
  // A seat holding its revealed cup moves that one and its memory stands still.
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y)
      if (seen[x][y] == cellcode::kRevealed + seat) return;
  // Each of its cups on the inner cells, against the neighbours that its layer holds as
  // another's or doubtful; a given-up cup next to a cup it is sure of may be mixed up into
  // one it takes for its own again.
  double ownP[8][8] = {};
  Hold hold[8][8];
  for (int x = 1; x <= 6; ++x)
    for (int y = 1; y <= 6; ++y) {
      if (!movableSeen(seen[x][y])) continue;
      double p[kSeats + 1];
      ownerChances(b, layer, self, o, {x, y}, p);
      ownP[x][y] = p[seat];
      hold[x][y] = holdOf(b, {x, y});
    }
  for (int x = 1; x <= 6; ++x)
    for (int y = 1; y <= 6; ++y) {
      if (ownP[x][y] < 0.5) continue;
      double others = 0, sureNeighbours = 0;
      for (rules::Direction d : rules::kDirections) {
        const int nx = x + d.dx, ny = y + d.dy;
        if (!inner(nx, ny) || !movableSeen(seen[nx][ny])) continue;
        const Hold& n = hold[nx][ny];
        others += (1 - ownP[nx][ny]) + ownP[nx][ny] * (n.p[2] + n.p[3]);
        sureNeighbours += ownP[nx][ny] * (n.p[0] + n.p[1]);
      }
      Hold next = hold[x][y];
      const double mix = 1 - std::pow(1 - h.mixUp, others);
      const double back = 1 - std::pow(1 - h.mixUp, sureNeighbours);
      const Hold was = hold[x][y];
      next.p[0] = was.p[0] * (1 - mix);
      next.p[1] = was.p[1] * (1 - mix) + was.p[0] * mix;
      next.p[2] = was.p[2] + was.p[1] * mix + was.p[3] * back;
      next.p[3] = was.p[3] * (1 - back);
      setHold(b, {x, y}, next);
    }
}

void beliefsAfterMove(CupBeliefs& b, const Grid& layer, int self, const MatchOptions& o, Cell from, Cell to, int mover,
                      int shownOwner, bool locked) {
  if (!rules::onBoard(from.x, from.y) || !rules::onBoard(to.x, to.y)) return;
  carry(b, from, to);
  if (locked) {
    clearCell(b, to);
    setOwner(b, to, mover);
    return;
  }
  if (isSeat(shownOwner)) {
    // Shown by a disc: its owner knows it again as well (a revealed cup moved on is its
    // owner's own once more).
    setOwner(b, to, shownOwner);
    setHold(b, to, Hold{});
    return;
  }
  if (mover == self || isOwnCode(layer[to.x][to.y]) || isOwnCode(layer[from.x][from.y])) return;
  double p[kSeats + 1];
  ownerChances(b, layer, self, o, to, p);
  if (p[mover] > 0) {
    // A seat mostly moves what it believes is its own.
    const int points = pointsFor(habitsOf(levelOf(o, mover)).slip);
    for (int k = 1; k <= kSeats; ++k)
      if (k != mover && candidate(o, self, k)) addAgainst(b, to, k, points);
    settle(b, o, self, to);
    // A computer moves only cups it takes for its own, so it had not given this one up.
    if (habitsOf(levelOf(o, mover)).keepsRules) {
      ownerChances(b, layer, self, o, to, p);
      Hold h = holdOf(b, to);
      h.p[3] *= 1 - p[mover];
      setHold(b, to, h);
    }
  }
}

void beliefsAfterCountdown(CupBeliefs& b, const Grid& layer, int self, const MatchOptions& o, Cell to, int mover) {
  if (!rules::onBoard(to.x, to.y) || isOwnCode(layer[to.x][to.y])) return;
  const int partner = seats::teammate(mover, o.layout);
  double p[kSeats + 1];
  ownerChances(b, layer, self, o, to, p);
  const Hold hold = holdOf(b, to);
  int likeliest = 0;
  for (int k = 1; k <= kSeats; ++k)
    if (p[k] > (likeliest ? p[likeliest] : 0.0)) likeliest = k;
  // Each seat that could have challenged and did not: the less likely, the more it would
  // have challenged a move of its own cup.
  for (int k = 1; k <= kSeats; ++k) {
    if (!candidate(o, self, k) || k == mover || k == partner) continue;
    const Habits h = habitsOf(levelOf(o, k));
    const double declines = h.keepsRules
                                ? hold.p[0] * (1 - h.onSure) + hold.p[1] * (1 - h.onDoubted) + hold.p[2] + hold.p[3]
                                : 1 - h.onSure;
    addAgainst(b, to, k, pointsFor(declines));
  }
  settle(b, o, self, to);
  // The owner, if it is a computer that looked, did not challenge: it was not sure of the cup,
  // and its look made it doubt it a little more.
  if (likeliest == 0 || likeliest == mover || p[likeliest] < 0.5) return;
  const int level = levelOf(o, likeliest);
  const Habits h = habitsOf(level);
  if (!h.keepsRules) return;
  // The mover's partner never challenges it, so only its doubt tells.
  const bool looked = likeliest != partner;
  Hold next = hold;
  if (looked) {
    next.p[0] *= 1 - h.onSure;
    next.p[1] *= 1 - h.onDoubted;
  }
  // An unsure cup is given up; Easy doubts a doubted cup it did not challenge.
  next.p[3] += next.p[2];
  next.p[2] = 0;
  if (looked && level == 1) {
    next.p[2] = next.p[1];
    next.p[1] = 0;
  }
  setHold(b, to, next);
}

void beliefsAfterVerdict(CupBeliefs& b, Cell ruledAt, Cell now, int owner) {
  if (!rules::onBoard(ruledAt.x, ruledAt.y) || !rules::onBoard(now.x, now.y)) return;
  carry(b, ruledAt, now);
  if (isSeat(owner)) setOwner(b, now, owner);
  setHold(b, now, Hold{});  // the verdict tells its owner again
}

}  // namespace wc::ai
