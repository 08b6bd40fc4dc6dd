#include "core/SelectableCup.h"

#include "core/HintLine.h"
#include "core/MoveTarget.h"
#include "core/Reach.h"

namespace wc {

void SelectableCup::onPointerDown() {
  if (match_.boardLocked) {
    if (hint) hint->lockedTouch(rules::positionToCell(gameObject()->position()));
    return;
  }
  Grid& board = match_.board;
  const int seat = match_.seatToMove;
  // A selection always clears its marks; this clears any a broken one left behind.
  bool forced = false;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      if (board[x][y] == cellcode::kLandingMark || board[x][y] == cellcode::kSearchedMark)
        board[x][y] = cellcode::kEmpty;
      if (board[x][y] == seat + cellcode::kRevealed) forced = true;
    }
  Engine& e = engine();
  const Vec3 at = gameObject()->position();
  const Cell c = rules::positionToCell(at);
  const bool locked = board[c.x][c.y] == cellcode::kLocked;
  // While the seat has a revealed cup, that cup is the only one it may select.
  const bool notTheForcedCup = forced && board[c.x][c.y] != seat + cellcode::kRevealed;
  if (locked || notTheForcedCup) {
    if (hint) hint->show(locked ? hint::kLocked : hint::kRevealedFirst);
    return;
  }
  if (e.find("blue(Clone)")) return;  // one selection at a time

  gameObject()->setTag("clicked");
  e.instantiate(markerTemplate, {at.x, at.y, 0});
  e.sound().play("select");
  rules::ReachTree tree;
  const std::vector<Cell> targets = rules::personTargets(board, c, seat, &tree);
  for (Cell t : targets)
    if (GameObject* marker = e.instantiate(targetTemplate, rules::cellToPosition(t, 0)))
      if (auto* move = marker->get<MoveTarget>()) move->path = tree.pathTo(t);
  if (targets.empty() && hint) hint->show(hint::kCannotMove);
}

}  // namespace wc
