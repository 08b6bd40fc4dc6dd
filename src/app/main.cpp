// The game program: the game's scenes on the desktop shell.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/desktop/DesktopBackend.h"
#include "scenes/Program.h"
#include "scenes/SceneDesigns.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: whosecup [--accelerated] [--exit-after-first-draw] [--match CUPS LAYOUT]\n"
               "  --match CUPS LAYOUT  start straight in a match (CUPS 1: three, 2: six;\n"
               "                       LAYOUT 1: two players, 2: two teams, 3: four players)\n");
  return 2;
}

// A match without the menus, for looking at a starting position: four distinct colours.
void setUpMatch(int cups, int layout) {
  wc::MatchOptions& o = wc::matchOptions();
  o.cups = cups;
  o.layout = layout;
  o.colour[1] = {96, 96, 96, 255};
  o.colour[2] = {127, 51, 0, 255};
  o.colour[3] = {30, 110, 220, 255};
  o.colour[4] = {200, 40, 50, 255};
}

}  // namespace

int main(int argc, char** argv) {
  wc::desktop::WindowOptions options;
  bool exitAfterFirstDraw = false;
  std::string first = wc::scenes::kFirstScene;
  int cups = 0, layout = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--accelerated") == 0) {
      options.accelerated = true;
    } else if (std::strcmp(argv[i], "--exit-after-first-draw") == 0) {
      exitAfterFirstDraw = true;  // measures start-up
    } else if (std::strcmp(argv[i], "--match") == 0 && i + 2 < argc) {
      cups = std::atoi(argv[++i]);
      layout = std::atoi(argv[++i]);
      if (cups < 1 || cups > 2 || layout < 1 || layout > 3) return usage();
      first = "Game";
    } else {
      return usage();
    }
  }
  wc::resetProgramState();
  if (cups) setUpMatch(cups, layout);
  wc::registerScenes(wc::engine());
  wc::desktop::DesktopBackend shell;
  if (!shell.openWindow(options)) return 1;
  return shell.run(first, exitAfterFirstDraw);
}
