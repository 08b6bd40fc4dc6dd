/*
 * Runs the back action once, then reports later Backs as handled.
 */
#include "menus/BackKey.h"

namespace wc {

bool BackKey::onBack() {
  if (!go) return false;
  if (!gone_) go();
  gone_ = true;
  return true;
}

}  // namespace wc
