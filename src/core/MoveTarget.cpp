/*
 * A press goes to the driver even while the board is locked; hovering changes the sprite, found
 * once in start, only while it is open.
 */
#include "core/MoveTarget.h"

#include "core/MatchDriver.h"

namespace wc {

void MoveTarget::start() { spriteRenderer_ = gameObject()->get<SpriteRenderer>(); }

void MoveTarget::onPointerDown() {
  if (driver) driver->touchCell(rules::positionToCell(gameObject()->position()));
}

void MoveTarget::onPointerEnter() {
  if (driver && !driver->boardLocked() && spriteRenderer_) spriteRenderer_->setSprite(kHoverSprite);
}
void MoveTarget::onPointerExit() {
  if (driver && !driver->boardLocked() && spriteRenderer_) spriteRenderer_->setSprite(kIdleSprite);
}

}  // namespace wc
