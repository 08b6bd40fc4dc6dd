#pragma once
// The program's match in the shapes tests read and write it: the last move as seven
// numbers (0, source x, y, target x, y, cup, mover), the planned move as four (10s while
// there is none), and the match set-up component of the running game scene.
#include <array>

#include "core/MatchSetup.h"
#include "scenes/Program.h"

namespace wc::testing {

inline std::array<int, 7> lastMoveNumbers() {
  const LastMove& r = currentMatch().lastMove;
  return {0, r.from.x, r.from.y, r.to.x, r.to.y, r.cup, r.mover};
}
inline void setLastMove(const int* n) {
  currentMatch().lastMove = LastMove{{n[1], n[2]}, {n[3], n[4]}, n[5], n[6], {}};
}

inline std::array<int, 4> plannedNumbers() {
  const auto& p = currentMatch().plannedMove;
  if (!p) return {10, 10, 10, 10};
  return {p->from.x, p->from.y, p->to.x, p->to.y};
}

inline MatchSetup* matchSetup() {
  GameObject* o = engine().find("SetBoard script");
  return o ? o->get<MatchSetup>() : nullptr;
}

}  // namespace wc::testing
