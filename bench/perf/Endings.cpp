#include "Endings.h"

#include <cstdint>
#include <cstdio>

#include "MatchSettings.h"
#include "core/Seats.h"
#include "platform/headless/Headless.h"
#include "scenes/Program.h"
#include "support/Invariants.h"

namespace wc::perf {

namespace {

// A match that has not ended after this many turn advances is taken never to end.
constexpr int kTurnBudget = 20000;

struct Ending {
  enum Kind { Won, NoWinner, Unfinished } kind = Unfinished;
  int player = 0;  // the winner
  int turns = 0;   // turn advances until the end
  std::uint64_t moves = 0;
};

bool ended() { return currentMatch().won || currentMatch().noWinner; }

// One match on virtual time, a frame only when a wait falls due; a turn advance is a
// change of the seat to move (at most one a frame).
Ending playOut(int cups, int layout, int level, unsigned seed) {
  computerMatch(cups, layout, level);
  headless::Driver d;
  d.random.strict = false;
  d.random.gen.seed(seed);
  d.boot("Game");
  invariants::Stepper step(d, invariants::Options{false, false, false, false, false});
  Ending out;
  const Match& m = currentMatch();
  int seat = m.seatToMove;
  while (out.turns < kTurnBudget && !ended()) {
    auto due = engine().nextDue();
    if (!due) break;
    if (*due > d.clock.now) d.clock.now = *due;
    step.frame();
    if (m.seatToMove != seat) {
      seat = m.seatToMove;
      ++out.turns;
    }
  }
  out.moves = step.moves();
  if (m.won) {
    out.kind = Ending::Won;
    out.player = seats::playerNumber(m.seatToMove, static_cast<MatchLayout>(layout));
  } else if (m.noWinner) {
    out.kind = Ending::NoWinner;
  }
  return out;
}

}  // namespace

int endings(int perLayout, bool each) {
  bool unfinishedAny = false;
  for (int layout = 1; layout <= 3; ++layout)
    for (int cups = 1; cups <= 2; ++cups)
      for (int level = 1; level <= kExpert; ++level) {
        int count[3] = {};
        for (int seed = 0; seed < perLayout; ++seed) {
          const Ending e = playOut(cups, layout, level, static_cast<unsigned>(seed));
          ++count[e.kind];
          if (!each) continue;
          std::printf("layout %d cups %d level %d seed %d: ", layout, cups * 3, level, seed);
          if (e.kind == Ending::Won)
            std::printf("player %d won", e.player);
          else
            std::printf(e.kind == Ending::NoWinner ? "no winner" : "unfinished");
          std::printf(" after %d turns, %llu moves\n", e.turns, static_cast<unsigned long long>(e.moves));
        }
        std::printf("layout %d cups %d level %d: %d won, %d no winner, %d unfinished\n", layout, cups * 3, level,
                    count[Ending::Won], count[Ending::NoWinner], count[Ending::Unfinished]);
        std::fflush(stdout);
        unfinishedAny = unfinishedAny || count[Ending::Unfinished] > 0;
      }
  return unfinishedAny ? 1 : 0;
}

}  // namespace wc::perf
