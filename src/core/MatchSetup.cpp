/*
 * Builds the opening scene in one pass, writing a fresh match's board and layers before any cup is
 * placed, while a restored match skips that and gets its pieces from the board it brought along.
 */
#include "core/MatchSetup.h"

#include "core/MatchRules.h"
#include "core/MoveScene.h"

namespace wc {

void MatchSetup::start() {
  Engine& e = engine();
  e.ads().showBanner();
  e.system().setSleepTimeout(-1);

  challengeButton = e.find("Button challenge");
  playAgainButton = e.find("Button play again");
  exitButton = e.find("Button exit");
  challengePanel = e.find("Challenge bg");
  pauseButton = e.find("Button pause");
  for (GameObject* o : {challengeButton, playAgainButton, exitButton, challengePanel})
    if (o) o->setActive(false);

  if (!match_.restored) rules::setOutBoard(match_, options_);

  e.instantiate(centreTemplate, {0, 0, 5});
  for (Vec2 p : kTickAt) e.instantiate(tickTemplate, {p.x, p.y, 5});
  for (Vec2 p : kRingAt) e.instantiate(ringTemplate, {p.x, p.y, 5});

  if (match_.restored) {
    movescene::setOutPieces(e, match_, options_, cupTemplate, discTemplate);
    return;
  }
  // A fresh board has no locked or revealed cups, so no discs are needed.
  for (int seat : rules::seatsSetOut(options_.layout))
    for (Cell c : rules::startingCells(seat, options_.cups)) e.instantiate(cupTemplate, rules::cellToPosition(c, 5));
}

}  // namespace wc
