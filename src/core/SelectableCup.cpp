#include "core/SelectableCup.h"

#include "core/Reach.h"

namespace wc {

void SelectableCup::onPointerDown() {
  if (match_.boardLocked) return;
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
  if (e.find("blue(Clone)")) return;  // one selection at a time

  const Vec3 at = gameObject()->position();
  const Cell c = rules::positionToCell(at);
  // While the seat has a revealed cup, that cup is the only one it may select.
  if (forced && board[c.x][c.y] != seat + cellcode::kRevealed) return;
  if (board[c.x][c.y] == cellcode::kLocked) return;

  gameObject()->setTag("clicked");
  e.instantiate(markerTemplate, {at.x, at.y, 0});
  for (Cell t : rules::personTargets(board, c, seat)) e.instantiate(targetTemplate, rules::cellToPosition(t, 0));
}

}  // namespace wc
