/*
 * Waits once in a timed sequence, then loads the configured scene.
 */
#include "menus/splashscript.h"

namespace wc {

void splashscript::start() { startSequence(splash()); }

Sequence splashscript::splash() {
  co_await wait(timer);
  engine().loadScene(level);
}

}  // namespace wc
