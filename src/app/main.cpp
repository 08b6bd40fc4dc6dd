// The game program: the game's scenes on the desktop shell.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

#include "BuildInfo.h"

#include "platform/desktop/DesktopBackend.h"
#include "scenes/Program.h"
#include "scenes/SceneDesigns.h"

namespace {

constexpr const char* kUsage =
    "usage: whosecup [--accelerated] [--exit-after-first-draw] [--match CUPS LAYOUT]\n"
    "       whosecup --help | --version\n"
    "  --accelerated           draw through OpenGL instead of the software renderer\n"
    "  --exit-after-first-draw quit once the first picture is shown (start-up timing)\n"
    "  --match CUPS LAYOUT     start straight in a match (CUPS 1: three, 2: six;\n"
    "                          LAYOUT 1: two players, 2: two teams, 3: four players)\n"
    "  --help                  print this and exit\n"
    "  --version               print the version and exit\n";

// A bad command line: the usage on stderr, status 2.
int badUsage(const char* arg) {
  std::fprintf(stderr, "whosecup: bad argument '%s'\n%s", arg, kUsage);
  return 2;
}

// The whole argument as a number from lo to hi, or 0.
int choice(const char* arg, int lo, int hi) {
  int value = 0;
  const char* end = arg + std::strlen(arg);
  auto [at, ec] = std::from_chars(arg, end, value);
  return (ec == std::errc{} && at == end && value >= lo && value <= hi) ? value : 0;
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
    if (std::strcmp(argv[i], "--help") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("whosecup %s\n", wc::build::kVersion);
      return 0;
    } else if (std::strcmp(argv[i], "--accelerated") == 0) {
      options.accelerated = true;
    } else if (std::strcmp(argv[i], "--exit-after-first-draw") == 0) {
      exitAfterFirstDraw = true;  // measures start-up
    } else if (std::strcmp(argv[i], "--match") == 0) {
      if (i + 2 >= argc) return badUsage(argv[i]);
      cups = choice(argv[++i], 1, 2);
      if (!cups) return badUsage(argv[i]);
      layout = choice(argv[++i], 1, 3);
      if (!layout) return badUsage(argv[i]);
      first = "Game";
    } else {
      return badUsage(argv[i]);
    }
  }
  wc::resetProgramState();
  if (cups) setUpMatch(cups, layout);
  wc::registerScenes(wc::engine());
  wc::desktop::DesktopBackend shell;
  if (!shell.openWindow(options)) return 1;
  return shell.run(first, exitAfterFirstDraw);
}
