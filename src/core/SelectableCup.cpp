/*
 * Turns a touch into the cell the cup stands on now.
 */
#include "core/SelectableCup.h"

#include "core/MatchDriver.h"

namespace wc {

void SelectableCup::onPointerDown() {
  if (driver) driver->touchCell(rules::positionToCell(gameObject()->position()));
}

}  // namespace wc
