/*
 * Waits once in a timed sequence, then loads the next scene.
 */
#include "menus/Splash.h"

namespace wc {

void Splash::start() { startSequence(showThenLeave()); }

Sequence Splash::showThenLeave() {
  co_await wait(seconds);
  engine().loadScene(nextScene);
}

}  // namespace wc
