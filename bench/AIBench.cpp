// The computer player's cost: one move on an opening and on a midgame position, and a
// whole match of computer seats on virtual time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <vector>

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

// What one AI() call changes, saved before the first call and put back after each: the
// boards, the move record, the flags of the turn flow, the moved cup, and the objects a
// move adds (its wait, and on a goal line a disc). Without the reset, each call would play
// on from the last one, and goal moves would pile discs into the scene.
class Position {
 public:
  Position() : discs_(Engine::get().findWithTag("color")) {
    std::copy(&SetBoardscript::board[0][0], &SetBoardscript::board[0][0] + 64, &board_[0][0]);
    std::copy(&SetBoardscript::ai_board[0][0][0], &SetBoardscript::ai_board[0][0][0] + 320, &layers_[0][0][0]);
    std::copy(std::begin(greenscript::lost_turn), std::end(greenscript::lost_turn), record_);
    challenge_ = SetBoardscript::button_challenge && SetBoardscript::button_challenge->activeSelf();
  }
  void restore(headless::Driver& d) const {
    Engine& e = Engine::get();
    std::copy(&board_[0][0], &board_[0][0] + 64, &SetBoardscript::board[0][0]);
    std::copy(&layers_[0][0][0], &layers_[0][0][0] + 320, &SetBoardscript::ai_board[0][0][0]);
    std::copy(std::begin(record_), std::end(record_), greenscript::lost_turn);
    turnscript::won = turnscript::advanced = turnscript::move_open = false;
    SetBoardscript::skip = false;
    if (SetBoardscript::button_challenge) SetBoardscript::button_challenge->setActive(challenge_);
    if (GameObject* w = e.find("Wait script(Clone)")) e.destroy(w);
    for (GameObject* disc : e.findWithTag("color"))
      if (std::find(discs_.begin(), discs_.end(), disc) == discs_.end()) e.destroy(disc);
    d.frame();  // the removals take effect before the next call
    // The moved cup back where it stood.
    for (GameObject* c : e.findWithTag("unclicked")) {
      Cell at = rules::positionToCell(c->position());
      if (at.x == AIscript::move[2] && at.y == AIscript::move[3] && AIscript::move[1] != 10)
        c->setPosition(rules::cellToPosition({AIscript::move[0], AIscript::move[1]}, 5));
    }
  }

 private:
  int board_[8][8], layers_[5][8][8], record_[7];
  bool challenge_ = false;
  std::vector<GameObject*> discs_;
};

// One AI() call from a saved position, put back before every call. Only the call is timed
// (manual time), so no pause and resume of the benchmark's clock is in the figure.
void runMoves(benchmark::State& state, headless::Driver& d, int seat) {
  const Position saved;
  AIscript* ai = Engine::get().find("AI script")->get<AIscript>();
  for (auto _ : state) {
    saved.restore(d);
    turnscript::turn = seat;
    const auto t0 = std::chrono::steady_clock::now();
    ai->AI();
    const auto t1 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(AIscript::move[0]);
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  // Nothing grew from call to call.
  state.counters["discs"] = static_cast<double>(Engine::get().findWithTag("color").size());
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
BENCHMARK(BM_AI_Midgame)->UseManualTime();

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
