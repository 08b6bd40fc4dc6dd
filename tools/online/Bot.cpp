/*
 * Turns each public state into at most one message, looking first at an open panel, then at a move
 * not yet considered, then at whose turn it is. A cup move takes two calls: one touches a cup, and
 * a later one, seeing it selected, touches a target. The random generator, the last considered
 * move and the stuck cups carry over between calls.
 */
#include "Bot.h"

#include <algorithm>
#include <vector>

namespace wc::online {

namespace {
bool sameMove(const PublicMove& a, const PublicMove& b) {
  return a.from == b.from && a.to == b.to && a.mover == b.mover && a.path == b.path;
}
ClientMessage of(ClientMessage::Kind k) { return ClientMessage{k}; }
}  // namespace

bool Bot::mine(const PublicState& s, int seat) const {
  return std::find(s.seats.begin(), s.seats.end(), seat) != s.seats.end();
}

std::optional<ClientMessage> Bot::next(const PublicState& s) {
  using K = ClientMessage::Kind;
  if (!s.started || s.over) return std::nullopt;
  if (s.panel) {
    const PublicPanel& p = *s.panel;
    if (!p.yours || !p.choices) return std::nullopt;
    if (p.picked == 0)
      for (int k = 1; k <= 3; ++k)
        if (p.openToYou[k - 1]) {
          ClientMessage m = of(K::Pick);
          m.option = k;
          return m;
        }
    // With nothing picked, this is reached only when none of the three options is open.
    return of(p.picked ? K::Confirm : K::Cancel);
  }
  // A move it has not looked at yet: challenge it now and then.
  if (s.challenge && s.lastMove && (!considered_ || !sameMove(*considered_, *s.lastMove))) {
    // Recorded before the draw, so a move repeated in later states is not drawn for again. At 25
    // percent, draws 0 to 24 challenge.
    considered_ = s.lastMove;
    if (static_cast<int>(rng_() % 100) < challengePercent_) return of(K::Challenge);
  }
  if (s.phase != "personToMove" || !mine(s, s.toMove)) return std::nullopt;
  const int seat = s.toMove;
  if (s.selected) {
    if (!s.targets.empty()) {
      ClientMessage m = of(K::Touch);
      m.cell = s.targets[rng_() % s.targets.size()];
      // Counts target touches only, so putting a stuck cup down keeps the stuck set, and the next
      // choice after a target touch empties it.
      ++turns_;
      return m;
    }
    // A cup with nowhere to go: put it down and try another.
    stuck_.insert({s.selected->x, s.selected->y});
    ClientMessage m = of(K::Touch);
    m.cell = *s.selected;
    return m;
  }
  if (stuckTurn_ != static_cast<int>(turns_)) {
    stuck_.clear();
    stuckTurn_ = static_cast<int>(turns_);
  }
  // Its own revealed cup must move first; otherwise any hidden cup.
  const char own = static_cast<char>('a' + seat - 1);
  std::vector<Cell> forced, hidden;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      if (stuck_.count({x, y})) continue;
      const char c = s.board[y][x];
      if (c == own) forced.push_back({x, y});
      if (c == kHiddenChar) hidden.push_back({x, y});
    }
  const std::vector<Cell>& from = forced.empty() ? hidden : forced;
  if (from.empty()) return std::nullopt;
  ClientMessage m = of(K::Touch);
  m.cell = from[rng_() % from.size()];
  return m;
}

}  // namespace wc::online
