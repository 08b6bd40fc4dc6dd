// The browser program: the same game on the page's canvas.
#include "platform/browser/BrowserLoop.h"
#include "scenes/Program.h"
#include "scenes/SceneDesigns.h"

int main() {
  wc::browser::run([] {
    wc::resetProgramState();
    wc::registerScenes(wc::engine());
    wc::engine().boot(wc::scenes::kFirstScene);
  });
  return 0;
}
