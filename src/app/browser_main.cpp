// The browser program: the same game on the page's canvas.
#include "platform/browser/BrowserLoop.h"
#include "platform/browser/PageBridge.h"
#include "scenes/Program.h"
#include "scenes/SceneDesigns.h"

int main() {
  wc::browser::run([] {
    wc::resetProgramState();
    wc::registerScenes(wc::engine());
    // An address with #room=CODE opens straight into that room.
    char room[8];
    if (const int n = wc_page_room(room, sizeof room); n > 0) {
      wc::onlineSession().joinOnOpen.assign(room, static_cast<std::size_t>(n));
      wc::engine().boot("Online");
      return;
    }
    wc::engine().boot(wc::scenes::kFirstScene);
  });
  return 0;
}
