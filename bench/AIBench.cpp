// The computer player's cost: one move on an opening and on a midgame position (the whole
// computer turn in the game scene, and the decision alone), and a whole match of computer
// seats on virtual time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "ai/ComputerPlayer.h"
#include "core/BoardRules.h"
#include "core/MatchDriver.h"
#include "core/MatchRules.h"
#include "core/TurnMachine.h"
#include "platform/headless/Headless.h"
#include "scenes/Program.h"
#include "support/MatchState.h"

namespace {

using namespace wc;

void boot(headless::Driver& d, int cups, int layout, int level) {
  resetProgramState();
  registerScenes(Engine::get());
  matchOptions().cups = static_cast<CupCount>(cups);
  matchOptions().layout = static_cast<MatchLayout>(layout);
  for (int s = 1; s <= kSeats; ++s) matchOptions().seatLevel[s] = level;
  d.random.strict = false;
  d.boot("Game");
}

MatchDriver* driver() { return Engine::get().find("Match script")->get<MatchDriver>(); }

// Seat `seat`'s computer moves now: the driver runs its move and whatever the move makes due
// at once (its countdown's first text, or the turn passing when the countdown is skipped).
void computerMoves(int seat) {
  Match& m = currentMatch();
  m.seatToMove = seat;
  m.phase = Phase::ComputerThinking;
  m.due = Engine::get().sceneClock().nowMicros();
  driver()->refresh();
}

// The draws of the computer player, from the engine's random source as the game draws them.
struct EngineDraws final : Draws {
  int draw() override { return Engine::get().randomRange(0, 100); }
};

// What a computer's move changes, saved before the first move and put back after each: the
// match (boards, last move, the turn's phase), and the scene's cups and discs, set out again
// from the board. Without the reset, each move would play on from the last one, and goal
// moves would pile discs into the scene.
class Position {
 public:
  Position() : match_(currentMatch()) {}
  void restore(headless::Driver& d) const {
    currentMatch() = match_;
    if (MatchSetup* setup = testing::matchSetup()) setup->setOutPieces();
    driver()->refresh();  // the button, the wait object and the markers as the match has them
    d.frame();            // the removals take effect before the next move
  }

 private:
  Match match_;
};

// One computer move in the scene from a saved position, put back before every move. Only the
// move is timed (manual time), so no pause and resume of the benchmark's clock is in the figure.
void runMoves(benchmark::State& state, headless::Driver& d, int seat) {
  const Position saved;
  for (auto _ : state) {
    saved.restore(d);
    const auto t0 = std::chrono::steady_clock::now();
    computerMoves(seat);
    const auto t1 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(currentMatch().plannedMove);
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  // Nothing grew from move to move.
  state.counters["discs"] = static_cast<double>(Engine::get().findWithTag("color").size());
}

// The decision alone: the seat's memory upkeep, search and ranking over a copy of its layer,
// with no scene and no move carried out.
void runDecisions(benchmark::State& state, int seat) {
  const Grid& layer = currentMatch().knowledge[seat];
  EngineDraws draws;
  Grid copy;
  for (auto _ : state) {
    std::copy(&layer[0][0], &layer[0][0] + 64, &copy[0][0]);
    const auto t0 = std::chrono::steady_clock::now();
    ai::SeatView view{
        seat, matchOptions().seatLevel[seat], matchOptions(), copy,
        ai::PublicMove{currentMatch().lastMove.from, currentMatch().lastMove.to, currentMatch().lastMove.mover}};
    const ai::Choice choice = ai::chooseMove(view, draws);
    const auto t1 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(choice);
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
}

// Six cups a seat, four seats, 40 moves of Normal computers into the match.
void midgame(headless::Driver& d) {
  boot(d, 2, 3, 2);
  for (int i = 0; i < 40; ++i) {
    computerMoves(1 + i % 4);
    rules::transferKnowledge(currentMatch());  // bring every layer in step, as the turn advance would
  }
}

void BM_AI_Opening(benchmark::State& state) {
  headless::Driver d;
  boot(d, static_cast<int>(state.range(0)), 3, 2);
  runMoves(state, d, 3);
}
BENCHMARK(BM_AI_Opening)->Arg(1)->Arg(2)->UseManualTime();

// Midgame: six cups a seat, four seats, 40 moves of Normal computers into the match.
void BM_AI_Midgame(benchmark::State& state) {
  headless::Driver d;
  midgame(d);
  runMoves(state, d, 3);
}
BENCHMARK(BM_AI_Midgame)->UseManualTime();

void BM_Decide_Opening(benchmark::State& state) {
  headless::Driver d;
  boot(d, static_cast<int>(state.range(0)), 3, 2);
  runDecisions(state, 3);
}
BENCHMARK(BM_Decide_Opening)->Arg(1)->Arg(2)->UseManualTime();

void BM_Decide_Midgame(benchmark::State& state) {
  headless::Driver d;
  midgame(d);
  runDecisions(state, 3);
}
BENCHMARK(BM_Decide_Midgame)->UseManualTime();

// A whole match of four Normal computer seats, six cups each, on virtual time.
void BM_ComputerMatch(benchmark::State& state) {
  headless::Driver d;
  long long advances = 0, matches = 0;
  for (auto _ : state) {
    resetProgramState();
    registerScenes(Engine::get());
    matchOptions().cups = CupCount::Six;
    matchOptions().layout = static_cast<MatchLayout>(state.range(0));
    matchOptions().mind[1] = matchOptions().mind[2] = 2;
    matchOptions().mind[3] = matchOptions().mind[4] = 2;
    for (int s = 1; s <= 4; ++s) matchOptions().seatLevel[s] = 2;
    d.random.strict = false;
    d.random.gen.seed(static_cast<unsigned>(matches));
    d.boot("Game");
    Engine& e = Engine::get();
    bool was = false;
    int n = 0;
    while (!currentMatch().won && n < 2000) {
      auto due = e.nextDue();
      if (!due) break;
      d.clock.now = std::max(d.clock.now, *due);
      d.frame();
      if (currentMatch().advanced && !was) ++n;
      was = currentMatch().advanced;
    }
    advances += n;
    ++matches;
  }
  state.counters["turns/match"] = matches ? double(advances) / matches : 0;
}
BENCHMARK(BM_ComputerMatch)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
