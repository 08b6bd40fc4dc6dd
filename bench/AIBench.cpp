// The computer player's cost: one move on an opening and on a midgame position, and a
// whole match of computer seats on virtual time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "ai/ComputerPlayer.h"
#include "core/BoardRules.h"
#include "core/MatchRules.h"
#include "platform/headless/Headless.h"
#include "scenes/Program.h"
#include "support/MatchState.h"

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

// What one playTurn() call changes, saved before the first call and put back after each:
// the match (boards, last move, flags of the turn flow), the challenge button, the moved
// cup, and the objects a move adds (its wait, and on a goal line a disc). Without the reset,
// each call would play on from the last one, and goal moves would pile discs into the scene.
class Position {
 public:
  Position() : match_(currentMatch()), discs_(Engine::get().findWithTag("color")) {
    MatchSetup* setup = testing::matchSetup();
    challenge_ = setup && setup->challengeButton && setup->challengeButton->activeSelf();
  }
  void restore(headless::Driver& d) const {
    Engine& e = Engine::get();
    const std::optional<PlannedMove> planned = currentMatch().plannedMove;
    currentMatch() = match_;
    MatchSetup* setup = testing::matchSetup();
    if (setup && setup->challengeButton) setup->challengeButton->setActive(challenge_);
    if (GameObject* w = e.find("Wait script(Clone)")) e.destroy(w);
    for (GameObject* disc : e.findWithTag("color"))
      if (std::find(discs_.begin(), discs_.end(), disc) == discs_.end()) e.destroy(disc);
    d.frame();  // the removals take effect before the next call
    // The moved cup back where it stood.
    for (GameObject* c : e.findWithTag("unclicked")) {
      Cell at = rules::positionToCell(c->position());
      if (planned && at == planned->to) c->setPosition(rules::cellToPosition(planned->from, 5));
    }
  }

 private:
  Match match_;
  bool challenge_ = false;
  std::vector<GameObject*> discs_;
};

// One playTurn() call from a saved position, put back before every call. Only the call is timed
// (manual time), so no pause and resume of the benchmark's clock is in the figure.
void runMoves(benchmark::State& state, headless::Driver& d, int seat) {
  const Position saved;
  ComputerPlayer* ai = Engine::get().find("AI script")->get<ComputerPlayer>();
  for (auto _ : state) {
    saved.restore(d);
    currentMatch().seatToMove = seat;
    const auto t0 = std::chrono::steady_clock::now();
    ai->playTurn();
    const auto t1 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(currentMatch().plannedMove);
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
    currentMatch().seatToMove = 1 + i % 4;
    Engine::get().find("AI script")->get<ComputerPlayer>()->playTurn();
    rules::transferKnowledge(currentMatch());  // bring every layer in step, as the turn flow would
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
