#include "menus/splashscript.h"

namespace wc {

void splashscript::Start() { StartCoroutine(splash()); }

Sequence splashscript::splash() {
  co_await Wait(timer);
  engine().loadScene(level);
}

}  // namespace wc
