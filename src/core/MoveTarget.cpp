/*
 * Turns a touch on a target marker into the selected cup's move. The two world positions become
 * cells, the rules carry the move out on the match, and only then are the cup, its disc and the
 * travelling picture brought into line with the outcome. At the end the board is locked and the
 * markers go, so further touches here do nothing until it is unlocked.
 */
#include "core/MoveTarget.h"

#include "core/MatchSetup.h"
#include "core/MoveScene.h"
#include "core/MoveShow.h"

namespace wc {

void MoveTarget::start() { spriteRenderer_ = gameObject()->get<SpriteRenderer>(); }

void MoveTarget::onPointerDown() {
  if (match_.boardLocked) return;
  Engine& e = engine();
  std::vector<GameObject*> selected = e.findWithTag("clicked");
  if (selected.empty()) return;  // a marker outlived its selection: nothing to move
  GameObject* cup = selected.front();
  const Vec3 from = cup->position();
  const Vec3 to = gameObject()->position();

  rules::MoveRequest move;
  move.seat = match_.seatToMove;
  move.from = rules::positionToCell(from);
  move.to = rules::positionToCell(to);
  const rules::MoveOutcome done = rules::carryOutMove(match_, options_, move);
  // A person's move of a revealed cup takes its disc away and cannot be challenged.
  if (done.endedReveal && movescene::removeDiscsAt(e, from)) match_.skipCountdown = true;

  cup->setPosition({to.x, to.y, 5});
  cup->setTag("unclicked");
  GameObject* challengeButton = setup ? setup->challengeButton : nullptr;
  GameObject* disc = movescene::showOutcome(e, options_, done, {to.x, to.y, 0}, discTemplate, challengeButton);
  if (show) show->moved(cup, disc, path, move.from, move.to, move.seat);
  if (!match_.moveOpen && challengeButton) challengeButton->setActive(false);

  e.instantiate(waitTemplate, {0, 175, 0});
  e.destroy(e.find("blue(Clone)"));
  match_.boardLocked = true;
  // Kept for last: the touched marker carries this tag too, and its path and templates are needed
  // by the steps above.
  for (GameObject* g : e.findWithTag("green")) e.destroy(g);
}

void MoveTarget::onPointerEnter() {
  if (!match_.boardLocked && spriteRenderer_) spriteRenderer_->setSprite(kHoverSprite);
}
void MoveTarget::onPointerExit() {
  if (!match_.boardLocked && spriteRenderer_) spriteRenderer_->setSprite(kIdleSprite);
}

}  // namespace wc
