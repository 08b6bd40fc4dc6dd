/*
 * Loads the next scene on the timer or any input, whichever comes first; left_ makes later calls
 * do nothing.
 */
#include "menus/Splash.h"

namespace wc {

void Splash::start() { startSequence(showThenLeave()); }

bool Splash::onKey(Key) {
  leave();
  return true;
}

bool Splash::onTyped(char) {
  leave();
  return true;
}

void Splash::leave() {
  if (left_) return;
  left_ = true;
  engine().loadScene(nextScene);
}

Sequence Splash::showThenLeave() {
  co_await wait(seconds);
  leave();
}

}  // namespace wc
