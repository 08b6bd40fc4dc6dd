// The challenge button's operation lives with the panel it opens.
#include "challenge/challengescript.h"
#include "core/Movescript.h"
#include "core/SetBoardscript.h"
#include "core/bluescript.h"
#include "core/turnscript.h"

namespace wc {

void SetBoardscript::move_challenge() {
  // A goal move, a person's move of a revealed cup and a move already ruled on stand.
  if (!turnscript::move_open) return;
  // A live selection would let a stale marker move a cup after the verdict changed the board.
  bluescript::cancelSelection();
  Engine& e = engine();
  // Ends whatever the wait object was doing: the countdown, a lost-turn display or a
  // computer's pending move.
  wait_s = e.find("Wait script(Clone)");
  if (wait_s) e.destroy(wait_s);
  if (challenge) challenge->setActive(true);
  if (GameObject* panel = e.find("challenge script"))
    if (auto* ch = panel->get<challengescript>()) ch->setup();
  if (button_challenge) button_challenge->setActive(false);
  Movescript::pause = true;
}

}  // namespace wc
