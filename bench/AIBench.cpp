// The computer player's cost: one move on an opening and on a midgame position, and a
// whole match of computer seats on virtual time.
#include <benchmark/benchmark.h>

#include "ai/ComputerPlayer.h"
#include "core/BoardRules.h"
#include "core/MatchRules.h"
#include "platform/headless/Headless.h"
#include "scenes/Program.h"

namespace {

using namespace wc;

void boot(headless::Driver& d, int cups, int layout, int level) {
  resetProgramState();
  registerScenes(Engine::get());
  matchOptions().cups = cups;
  matchOptions().layout = layout;
  for (int s = 1; s <= kSeats; ++s) matchOptions().seatLevel[s] = level;
  d.random.strict = false;
  d.boot("Game");
}

// One playTurn() call from a saved position, restored before every call (outside the timing).
void runMoves(benchmark::State& state, headless::Driver& d, int seat) {
  int board[8][8], layers[5][8][8];
  std::copy(&currentMatch().board[0][0], &currentMatch().board[0][0] + 64, &board[0][0]);
  std::copy(&currentMatch().knowledge[0][0][0], &currentMatch().knowledge[0][0][0] + 320, &layers[0][0][0]);
  ComputerPlayer* ai = Engine::get().find("AI script")->get<ComputerPlayer>();
  Engine& e = Engine::get();
  for (auto _ : state) {
    state.PauseTiming();
    std::copy(&board[0][0], &board[0][0] + 64, &currentMatch().board[0][0]);
    std::copy(&layers[0][0][0], &layers[0][0][0] + 320, &currentMatch().knowledge[0][0][0]);
    if (GameObject* w = e.find("Wait script(Clone)")) e.destroy(w);
    d.frame();  // the removal takes effect before the new wait object starts
    // Put the moved cup back: the scene is not part of what is measured.
    for (GameObject* c : e.findWithTag("unclicked")) {
      Cell at = rules::positionToCell(c->position());
      const auto& planned = currentMatch().plannedMove;
      if (planned && at == planned->to) c->setPosition(rules::cellToPosition(planned->from, 5));
    }
    currentMatch().seatToMove = seat;
    state.ResumeTiming();
    ai->playTurn();
    benchmark::DoNotOptimize(currentMatch().plannedMove);
  }
}

void BM_AI_Opening(benchmark::State& state) {
  headless::Driver d;
  boot(d, static_cast<int>(state.range(0)), 3, 2);
  runMoves(state, d, 3);
}
BENCHMARK(BM_AI_Opening)->Arg(1)->Arg(2);

// Midgame: six cups a seat, four seats, 40 moves of Normal computers into the match.
void BM_AI_Midgame(benchmark::State& state) {
  headless::Driver d;
  boot(d, 2, 3, 2);
  for (int i = 0; i < 40; ++i) {
    currentMatch().seatToMove = 1 + i % 4;
    Engine::get().find("AI script")->get<ComputerPlayer>()->playTurn();
    rules::transferKnowledge(currentMatch());  // bring every layer in step, as the turn flow would
  }
  runMoves(state, d, 3);
}
BENCHMARK(BM_AI_Midgame);

// A whole match of four Normal computer seats, six cups each, on virtual time.
void BM_ComputerMatch(benchmark::State& state) {
  headless::Driver d;
  long long advances = 0, matches = 0;
  for (auto _ : state) {
    resetProgramState();
    registerScenes(Engine::get());
    matchOptions().cups = 2;
    matchOptions().layout = static_cast<int>(state.range(0));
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
