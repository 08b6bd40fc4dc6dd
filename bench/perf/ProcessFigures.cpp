// whosecup-perf: the figures of bench/figures.sh that need the game's own code.
//   whosecup-perf draw [frames]       cost of one frame of a match at 1080 x 1920, software renderer:
//                                     at rest, with the challenge panel, with a cup hopping
//   whosecup-perf quiet-window        a two-person match in a window after a sound played
//                                     (for idle CPU with sound on: the device closes after 1 s)
//   whosecup-perf matches [seconds]   all-computer headless matches on virtual time: matches/s, moves/s
//   whosecup-perf endings [N] [each]  how N all-computer matches per layout, cup count and level end
//   whosecup-perf pure [N]            N all-computer matches on the turn machine alone and through the
//                                     game scene, compared move by move
//   whosecup-perf league [N] [THREADS] every level against every level, N matches from each seat, on the
//                                     turn machine alone in parallel: wins, Elo, unfinished matches
//   whosecup-perf resize [times]      a window of the fullest match resized from 540 x 960 to 1080 x 1920
//                                     (needs a display): the first picture, and until it is settled
// All but endings and league print "name value unit" lines; endings prints one line per
// combination, league one per pairing.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Endings.h"
#include "League.h"
#include "MatchSettings.h"
#include "Pure.h"
#include "platform/headless/Headless.h"
#include "support/Invariants.h"
#include "support/MatchState.h"
#ifdef WC_PERF_DESKTOP
#include <SDL.h>

#include "platform/desktop/DesktopBackend.h"
#include "platform/desktop/DesktopSound.h"
#endif

using namespace wc;

namespace {

double now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

#ifdef WC_PERF_DESKTOP
// Six cups a seat, four seats: the fullest board; then the same with the challenge panel open.
// With a folder, the two pictures are kept there (match.png, match_panel.png) for comparing.
// A chained jump of three hops towards the middle of the board, ending at the cup, drawn
// at `phase` of its way.
void hopAt(GameObject* cup, double phase) {
  const Cell at = rules::positionToCell(cup->position());
  const int dy = at.y < 4 ? 1 : -1;
  std::vector<Vec2> path;
  for (int k = 3; k >= 0; --k) {
    const Vec3 p = rules::cellToPosition({at.x, at.y + 2 * k * dy}, 0);
    path.push_back({p.x, p.y});
  }
  path.back() = {cup->position().x, cup->position().y};
  const auto back = static_cast<std::int64_t>(phase * 3 * Motion::segmentMicros(3));
  engine().motion().animateAlong(cup, std::move(path), PathStyle::Hop, engine().nowMicros() - back);
}

// Six cups a seat, four seats: the fullest board; then the same with the challenge panel
// open; then the board again while a cup hops along a chain (a new phase every frame).
int draw(int frames, const char* keep) {
  perf::computerMatch(2, 3, 0);
  desktop::DesktopBackend shell;
  if (!shell.openOffscreen(1080, 1920)) return 1;
  shell.boot("Game");
  std::vector<GameObject*> cups = engine().findWithTag("unclicked");
  GameObject* hopper = cups.empty() ? nullptr : cups.front();
  const char* names[3] = {"frame_match", "frame_match_panel", "frame_match_moving"};
  for (int pass = 0; pass < 3; ++pass) {
    MatchSetup* setup = testing::matchSetup();
    GameObject* panel = setup ? setup->challengePanel : nullptr;
    if (pass == 1 && panel) panel->setActive(true);
    if (pass == 2 && panel) panel->setActive(false);
    if (pass == 2 && !hopper) break;
    auto one = [&](int i) {
      if (pass == 2) hopAt(hopper, (i % 37) / 37.0);
      shell.draw();
    };
    for (int i = 0; i < 10; ++i) one(i);  // warm the texture caches
    const double t0 = now();
    for (int i = 0; i < frames; ++i) one(i);
    const double per = (now() - t0) / frames;
    std::printf("%s %.3f ms\n", names[pass], per * 1e3);
    if (!keep) continue;
    if (pass == 2) {
      hopAt(hopper, 0.5);  // mid-air, for the picture
      shell.draw();
    }
    const std::string picture = std::string(keep) + "/" + names[pass] + ".png";
    if (!shell.savePicture(picture)) {
      std::fprintf(stderr, "whosecup-perf: cannot write %s: %s\n", picture.c_str(), SDL_GetError());
      return 1;
    }
  }
  return 0;
}

// The window loop of a two-person match that has just played a sound: idle once the
// device has closed.
int quietWindow() {
  perf::computerMatch(1, 1, 0);
  desktop::DesktopBackend shell;
  if (!shell.openWindow({540, 960})) return 1;
  shell.sound().play(soundIndex("win"));
  return shell.run("Game");
}

// A window showing the fullest match, resized from 540 x 960 to 1080 x 1920: the first
// picture (rasters of the old size drawn scaled), then, once the window has kept its size,
// the pictures until every raster is made anew; then the same with every raster made before
// the first picture (as without stand-ins). Medians of `times` resizes.
int resize(int times) {
  perf::computerMatch(2, 3, 0);
  desktop::DesktopBackend shell;
  desktop::WindowOptions o;
  o.width = 540;  // the figures start from the phone-sized window, whatever the screen
  o.height = 960;
  if (!shell.openWindow(o)) return 1;
  shell.boot("Game");
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  auto settle = [&] {
    double spent = 0;
    for (int n = 0; n < 400 && !shell.settled(); ++n) {
      SDL_Delay(5);
      const double t0 = now();
      shell.draw();
      spent += now() - t0;
    }
    return spent;
  };
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) shell.setMakeBudget(-1);
    std::vector<double> first, remake;
    for (int i = 0; i < times; ++i) {
      if (!shell.resizeWindow(540, 960)) return 1;
      shell.draw();
      settle();
      if (!shell.resizeWindow(1080, 1920)) return 1;
      const double t0 = now();
      shell.draw();
      first.push_back(now() - t0);
      remake.push_back(settle());
    }
    if (pass == 0)
      std::printf("resize_first_picture %.1f ms\nresize_remake %.1f ms\n", median(first) * 1e3, median(remake) * 1e3);
    else
      std::printf("resize_unscaled_first_picture %.1f ms\n", median(first) * 1e3);
  }
  return 0;
}
#else
int draw(int, const char*) {
  std::printf("frame_match n/a (built without the desktop backend)\n");
  return 0;
}
int quietWindow() { return 1; }
int resize(int) {
  std::printf("resize_first_picture n/a (built without the desktop backend)\n");
  return 0;
}
#endif

// Whole matches of computer seats, every layout and cup count at Normal, on virtual time.
// Paced: frames as the window runs them (every 1/60 s while anything changed, otherwise at
// the next due wait). Event-driven: a frame only when a wait falls due, as a simulation can.
int matches(double seconds) {
  for (int paced = 1; paced >= 0; --paced) {
    const double t0 = now();
    std::uint64_t played = 0, won = 0, moves = 0, frames = 0;
    while (now() - t0 < seconds) {
      const int layout = 1 + played % 3, cups = 1 + (played / 3) % 2;
      perf::computerMatch(cups, layout, 2);
      headless::Driver d;
      d.random.strict = false;
      d.random.gen.seed(static_cast<unsigned>(played));
      d.boot("Game");
      invariants::Stepper step(d, invariants::Options{false, false, false, false, false});
      if (paced) {
        for (int i = 0; i < 400 && !currentMatch().won; ++i) step.advance(5);
      } else {
        for (int i = 0; i < 20000 && !currentMatch().won; ++i) {
          auto due = engine().nextDue();
          if (!due) break;
          d.clock.now = std::max(d.clock.now, *due);
          step.frame();
        }
      }
      ++played;
      won += currentMatch().won;
      moves += step.moves();
      frames += step.frames();
    }
    const double wall = now() - t0;
    const char* tag = paced ? "paced" : "events";
    std::printf(
        "matches_per_s_%s %.1f matches/s\nmoves_per_s_%s %.0f moves/s\nframes_per_move_%s %.1f frames\n"
        "matches_won_%s %llu of %llu\n",
        tag, played / wall, tag, moves / wall, tag, moves ? double(frames) / moves : 0.0, tag,
        static_cast<unsigned long long>(won), static_cast<unsigned long long>(played));
  }
  return 0;
}

constexpr const char* kUsage =
    "usage: whosecup-perf draw [FRAMES [FOLDER]] | matches [SECONDS] | quiet-window | resize [TIMES] |\n"
    "                     endings [N] [each] | pure [N] | league [N [THREADS]]\n"
    "       whosecup-perf --help\n"
    "  FRAMES, TIMES, N, THREADS: whole numbers from 1 to 1000000; SECONDS: from 0.01 to 86400\n";

[[noreturn]] void usage(const std::string& problem) {
  std::fprintf(stderr, "whosecup-perf: %s\n%s", problem.c_str(), kUsage);
  std::exit(2);
}

// The whole argument as a count from 1 to a million; anything else is a usage error.
int count(const char* arg) {
  int v = 0;
  const char* end = arg + std::strlen(arg);
  const auto [at, ec] = std::from_chars(arg, end, v);
  if (ec != std::errc{} || at != end || v < 1 || v > 1000000)
    usage(std::string("expected a whole number from 1 to 1000000, got '") + arg + "'");
  return v;
}

double seconds(const char* arg) {
  double v = 0;
  const char* end = arg + std::strlen(arg);
  const auto [at, ec] = std::from_chars(arg, end, v, std::chars_format::fixed);
  if (ec != std::errc{} || at != end || !(v >= 0.01 && v <= 86400))
    usage(std::string("expected a number of seconds from 0.01 to 86400, got '") + arg + "'");
  return v;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  // The arguments after the mode: at most `most` of them.
  auto atMost = [&](int most) {
    if (argc - 2 > most) usage("unexpected argument '" + std::string(argv[2 + most]) + "'");
  };
  const char* first = argc > 2 ? argv[2] : nullptr;
  if (mode == "--help") {
    atMost(0);
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (mode == "draw") {
    atMost(2);
    return draw(first ? count(first) : 200, argc > 3 ? argv[3] : nullptr);
  }
  if (mode == "matches") {
    atMost(1);
    return matches(first ? seconds(first) : 5);
  }
  if (mode == "quiet-window") {
    atMost(0);
    return quietWindow();
  }
  if (mode == "endings") {
    atMost(2);
    if (argc > 3 && std::strcmp(argv[3], "each") != 0) usage("expected 'each', got '" + std::string(argv[3]) + "'");
    return perf::endings(first ? count(first) : 300, argc > 3);
  }
  if (mode == "resize") {
    atMost(1);
    return resize(first ? count(first) : 5);
  }
  if (mode == "league") {
    atMost(2);
    return perf::league(first ? count(first) : 200, argc > 3 ? count(argv[3]) : 0);
  }
  if (mode == "pure") {
    atMost(1);
    return perf::pure(first ? count(first) : 360);
  }
  usage(mode.empty() ? "no figure named" : "unknown figure '" + mode + "'");
}
