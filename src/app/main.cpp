// The game program: the game's scenes on the desktop shell.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>

#include "BuildInfo.h"

#include "core/SavedMatch.h"
#include "core/Seats.h"
#include "platform/DataFolder.h"
#include "platform/FilePrefStore.h"
#include "platform/desktop/DesktopBackend.h"
#include "scenes/Program.h"
#include "scenes/SceneDesigns.h"

namespace {

// Printed on stdout for --help, and on stderr after a bad argument.
constexpr const char* kUsage =
    "usage: whosecup [--accelerated] [--exit-after-first-draw] [--match CUPS LAYOUT [--computers LEVEL]]\n"
    "                [--continue]\n"
    "       whosecup --saved-match | --help | --version\n"
    "  --accelerated           draw through OpenGL instead of the software renderer\n"
    "  --exit-after-first-draw quit once the first picture is shown (start-up timing)\n"
    "  --match CUPS LAYOUT     start straight in a match (CUPS 1: three, 2: six;\n"
    "                          LAYOUT 1: two players, 2: two teams, 3: four players)\n"
    "  --computers LEVEL       every player of that match a computer (1 Easy, 2 Normal,\n"
    "                          3 Hard, 4 Expert)\n"
    "  --continue              start in the saved match if there is one that can go on,\n"
    "                          as \"Continue match\" on the menu does\n"
    "  --saved-match           print the check line of the saved match the menu would offer\n"
    "                          (or \"none\") and exit; a save that cannot go on is removed\n"
    "  --help                  print this and exit\n"
    "  --version               print the version and exit\n"
    "keys:\n"
    "  Esc                     in a match, open or close the pause panel; elsewhere, back a screen\n"
    "  Tab / Shift+Tab         move the focus to the next or the previous button\n"
    "  Enter / Space           press the focused button; on the board, touch the cell in the ring\n"
    "  Arrows                  move the ring over the board's cells\n"
    "  C                       challenge the last move\n"
    "  1-4 / Backspace         in the challenge panel, pick an option, or call the challenge off\n"
    "  P                       pause or resume a match\n"
    "  F11                     the whole screen, or the window again\n"
    "  Ctrl+Q                  quit, saving the match as the close button does\n"
    "files:\n"
    "  $XDG_CONFIG_HOME/whosecup/prefs.txt   the preferences (else ~/.config/whosecup/)\n"
    "  $XDG_STATE_HOME/whosecup/match.sav    the saved match (else ~/.local/state/whosecup/)\n"
    "  $XDG_STATE_HOME/whosecup/statistics.txt  the statistics of finished matches, beside it\n"
    "environment:\n"
    "  WHOSECUP_DATA_DIR       the folder of the game's art, instead of the installed one\n"
    "  WHOSECUP_DEBUG          1: let the video and sound libraries' own messages through\n"
    "  WHOSECUP_SERVER         the match server for \"Play online\" (default ws://127.0.0.1:8765/ws)\n";

// A bad command line: the usage on stderr, status 2.
int badUsage(const char* arg) {
  std::fprintf(stderr, "whosecup: bad argument '%s'\n%s", arg, kUsage);
  return 2;
}

// The whole argument as a number from lo to hi, or 0.
int choice(const char* arg, int lo, int hi) {
  // An empty word, trailing characters as in "2x", or a number too big for an int all give 0. That
  // can stand for failure because every caller asks for a range starting at 1.
  int value = 0;
  const char* end = arg + std::strlen(arg);
  auto [at, ec] = std::from_chars(arg, end, value);
  return (ec == std::errc{} && at == end && value >= lo && value <= hi) ? value : 0;
}

// A match without the menus, for looking at a starting position or watching computers
// play: four distinct colours, every player a computer of `level` (0: people).
void setUpMatch(int cups, int layout, int level) {
  // Writes straight into the program's shared options, so it has to run after the program state is
  // reset.
  wc::MatchOptions& o = wc::matchOptions();
  o.cups = static_cast<wc::CupCount>(cups);
  o.layout = static_cast<wc::MatchLayout>(layout);
  // Seats count from 1, so entry 0 is only a filler.
  const int colourIndex[wc::kSeats + 1] = {0, 9, 12, 5, 8};
  for (int p = 1; p <= wc::kSeats; ++p) {
    o.colourIndex[p] = colourIndex[p];
    o.mind[p] = level;
  }
  o.colour[1] = {96, 96, 96, 255};
  o.colour[2] = {127, 51, 0, 255};
  o.colour[3] = {30, 110, 220, 255};
  o.colour[4] = {200, 40, 50, 255};
  // The level of a seat is worked out from the options, so this pass follows the one that fills in
  // the layout and every player's mind.
  for (int s = 1; s <= wc::kSeats; ++s) o.seatLevel[s] = wc::seats::seatMind(o, s);
}

// The saved match in the state folder, read as the menu reads it; none without a folder.
std::optional<wc::matchrecord::Saved> savedMatch() {
  // No state folder counts the same as no saved match, so callers have one empty case to handle.
  const auto folder = wc::datafolder::stateFolder();
  if (!folder) return std::nullopt;
  wc::FileSaveStore store(*folder);
  return wc::savedmatch::recall(store);
}

}  // namespace

// Reads the words into flags first, then answers --help, --version or --saved-match without
// opening a window, and otherwise prepares the state and hands the first scene to the desktop
// shell.
int main(int argc, char** argv) {
  wc::desktop::WindowOptions options;
  bool exitAfterFirstDraw = false, help = false, version = false, savedMatchLine = false;
  std::string first = wc::scenes::kFirstScene;
  // 0 means not given, which no accepted value can be, so these numbers double as flags.
  int cups = 0, layout = 0, level = 0;
  bool continueSaved = false;
  // The whole command line is read before anything is done, so a bad word anywhere is
  // refused, whatever comes before it.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      help = true;
    } else if (std::strcmp(argv[i], "--version") == 0) {
      version = true;
    } else if (std::strcmp(argv[i], "--accelerated") == 0) {
      options.accelerated = true;
    } else if (std::strcmp(argv[i], "--exit-after-first-draw") == 0) {
      exitAfterFirstDraw = true;  // measures start-up
    } else if (std::strcmp(argv[i], "--saved-match") == 0) {
      savedMatchLine = true;
    } else if (std::strcmp(argv[i], "--continue") == 0) {
      continueSaved = true;
    } else if (std::strcmp(argv[i], "--computers") == 0) {
      // The option's value must exist before the index steps onto it. Here the message names the
      // option itself; after the step it names the bad value.
      if (i + 1 >= argc) return badUsage(argv[i]);
      level = choice(argv[++i], 1, wc::kExpert);
      if (!level) return badUsage(argv[i]);
    } else if (std::strcmp(argv[i], "--match") == 0) {
      // Both values are needed, so "--match 2" at the end of the line is refused before anything
      // past the arguments is read.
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
  // Checked after the loop so that the two options may come in either order: "--computers 2
  // --match 1 3" is accepted. It also stands before the help, so --help does not excuse a
  // --computers without a match.
  if (level && !cups) return badUsage("--computers");
  // With several of these flags given, help goes before the version, and the version before the
  // saved match line.
  if (help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (version) {
    std::printf("whosecup %s\n", wc::build::kVersion);
    return 0;
  }
  if (savedMatchLine) {
    auto saved = savedMatch();
    if (!saved) {
      std::puts("none");
      return 0;
    }
    const std::string record = wc::matchrecord::write(saved->options, saved->match);
    // Prints only the last line of the record. The search starts at the character before the
    // closing newline, so it finds the newline ahead of that line: in "a\nb\n", of size 4, it
    // starts at 2, finds 1, and the text from 2 on is "b\n". The line brings its own newline,
    // hence fputs and not puts. Without an earlier newline, npos + 1 wraps to 0 and the whole
    // record is printed.
    std::fputs(record.substr(record.rfind('\n', record.size() - 2) + 1).c_str(), stdout);
    return 0;
  }
  // Comes before the options and the saved match are put in place, so that both land on fresh
  // state.
  wc::resetProgramState();
  if (cups) setUpMatch(cups, layout, level);
  // Runs after the --match set-up, so a saved match takes over when both are asked for. Without
  // one, the start stays as it was: the new match if --match was given, else the usual first
  // scene.
  if (continueSaved)
    if (auto saved = savedMatch()) {
      wc::savedmatch::adopt(*saved, wc::matchOptions(), wc::currentMatch());
      first = "Game";
    }
  wc::registerScenes(wc::engine());
  wc::desktop::DesktopBackend shell;
  // A window that cannot be opened ends the program with status 1, apart from the 2 of a bad
  // command line.
  if (!shell.openWindow(options)) return 1;
  return shell.run(first, exitAfterFirstDraw);
}
