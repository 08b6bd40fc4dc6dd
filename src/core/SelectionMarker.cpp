/*
 * Passes touches to the match driver as board cells and changes the marker's sprite with the
 * pointer.
 */
#include "core/SelectionMarker.h"

#include "core/MatchDriver.h"

namespace wc {

// Looked up once; without a renderer hovering changes nothing, but touches still work.
void SelectionMarker::start() { spriteRenderer_ = gameObject()->get<SpriteRenderer>(); }

void SelectionMarker::onPointerDown() {
  if (driver) driver->touchCell(rules::positionToCell(gameObject()->position()));
}

void SelectionMarker::onPointerEnter() {
  if (driver && !driver->boardLocked() && spriteRenderer_) spriteRenderer_->setSprite(kHoverSprite);
}
void SelectionMarker::onPointerExit() {
  if (driver && !driver->boardLocked() && spriteRenderer_) spriteRenderer_->setSprite(kIdleSprite);
}

}  // namespace wc
