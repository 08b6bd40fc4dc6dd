// The computer player's cost: one move on an opening and on a midgame position, and a
// whole match of computer seats on virtual time.
#include <benchmark/benchmark.h>

#include "ai/AIscript.h"
#include "core/BoardRules.h"
#include "core/Seats.h"
#include "core/SetBoardscript.h"
#include "core/greenscript.h"
#include "core/turnscript.h"
#include "menus/Settings2script.h"
#include "menus/Settingsscript.h"
#include "platform/headless/Headless.h"
#include "scenes/Program.h"

namespace {

using namespace wc;

void boot(headless::Driver& d, int cups, int layout, int level) {
  resetProgramState();
  registerScenes(Engine::get());
  Settingsscript::cups = cups;
  Settingsscript::board_setup = layout;
  for (int& l : Settingsscript::difficulty) l = level;
  d.random.strict = false;
  d.boot("Game");
}

// One AI() call from a saved position, restored before every call (outside the timing).
void runMoves(benchmark::State& state, headless::Driver& d, int seat) {
  int board[8][8], layers[5][8][8];
  std::copy(&SetBoardscript::board[0][0], &SetBoardscript::board[0][0] + 64, &board[0][0]);
  std::copy(&SetBoardscript::ai_board[0][0][0], &SetBoardscript::ai_board[0][0][0] + 320, &layers[0][0][0]);
  AIscript* ai = Engine::get().find("AI script")->get<AIscript>();
  Engine& e = Engine::get();
  for (auto _ : state) {
    state.PauseTiming();
    std::copy(&board[0][0], &board[0][0] + 64, &SetBoardscript::board[0][0]);
    std::copy(&layers[0][0][0], &layers[0][0][0] + 320, &SetBoardscript::ai_board[0][0][0]);
    if (GameObject* w = e.find("Wait script(Clone)")) e.destroy(w);
    d.frame();  // the removal takes effect before the new wait object starts
    // Put the moved cup back: the scene is not part of what is measured.
    for (GameObject* c : e.findWithTag("unclicked")) {
      Cell at = rules::positionToCell(c->position());
      if (at.x == AIscript::move[2] && at.y == AIscript::move[3] && AIscript::move[1] != 10)
        c->setPosition(rules::cellToPosition({AIscript::move[0], AIscript::move[1]}, 5));
    }
    turnscript::turn = seat;
    state.ResumeTiming();
    ai->AI();
    benchmark::DoNotOptimize(AIscript::move[0]);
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
    turnscript::turn = 1 + i % 4;
    Engine::get().find("AI script")->get<AIscript>()->AI();
    for (int l = 0; l < 4; ++l) {  // bring every layer in step, as the turn flow would
      const int* r = greenscript::lost_turn;
      int& v = SetBoardscript::ai_board[l][r[1]][r[2]];
      if (v != 0 && !rules::isCorner(r[1], r[2])) {
        SetBoardscript::ai_board[l][r[3]][r[4]] = v;
        v = 0;
      }
    }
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
    Settingsscript::cups = 2;
    Settingsscript::board_setup = static_cast<int>(state.range(0));
    Settings2script::Player_1_mind = Settings2script::Player_2_mind = 2;
    Settings2script::Player_3_mind = Settings2script::Player_4_mind = 2;
    for (int s = 1; s <= 4; ++s) Settingsscript::difficulty[s - 1] = 2;
    d.random.strict = false;
    d.random.gen.seed(static_cast<unsigned>(matches));
    d.boot("Game");
    Engine& e = Engine::get();
    bool was = false;
    int n = 0;
    while (!turnscript::won && n < 2000) {
      auto due = e.nextDue();
      if (!due) break;
      d.clock.now = std::max(d.clock.now, *due);
      d.frame();
      if (turnscript::advanced && !was) ++n;
      was = turnscript::advanced;
    }
    advances += n;
    ++matches;
  }
  state.counters["turns/match"] = matches ? double(advances) / matches : 0;
}
BENCHMARK(BM_ComputerMatch)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
