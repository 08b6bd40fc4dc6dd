// The game program: the game's scenes on the desktop shell.
#include <cstdio>
#include <cstring>

#include "platform/desktop/DesktopBackend.h"
#include "scenes/Program.h"
#include "scenes/SceneDesigns.h"

int main(int argc, char** argv) {
  wc::desktop::WindowOptions options;
  bool exitAfterFirstDraw = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--accelerated") == 0) {
      options.accelerated = true;
    } else if (std::strcmp(argv[i], "--exit-after-first-draw") == 0) {
      exitAfterFirstDraw = true;  // measures start-up
    } else {
      std::fprintf(stderr, "usage: whosecup [--accelerated] [--exit-after-first-draw]\n");
      return 2;
    }
  }
  wc::resetProgramState();
  wc::registerScenes(wc::engine());
  wc::desktop::DesktopBackend shell;
  if (!shell.openWindow(options)) return 1;
  return shell.run(wc::scenes::kFirstScene, exitAfterFirstDraw);
}
