/*
 * Cancels a selection by finding its cup and markers through their tags and name, so no pointer to
 * them has to be kept.
 */
#include "core/SelectionMarker.h"

namespace wc {

void SelectionMarker::start() { spriteRenderer_ = gameObject()->get<SpriteRenderer>(); }

void SelectionMarker::onPointerDown() {
  if (match_.boardLocked) return;
  cancelSelection();
}

void SelectionMarker::cancelSelection() {
  Engine& e = engine();
  std::vector<GameObject*> cups = e.findWithTag("clicked");
  if (!cups.empty()) cups.front()->setTag("unclicked");
  e.destroy(e.find("blue(Clone)"));
  for (GameObject* g : e.findWithTag("green")) e.destroy(g);
}

void SelectionMarker::onPointerEnter() {
  if (!match_.boardLocked && spriteRenderer_) spriteRenderer_->setSprite(kHoverSprite);
}
// While the board is locked the sprite stays as it was, even if the pointer leaves.
void SelectionMarker::onPointerExit() {
  if (!match_.boardLocked && spriteRenderer_) spriteRenderer_->setSprite(kIdleSprite);
}

}  // namespace wc
