// The computer player's cost: one move on an opening and on a midgame position (the whole
// computer turn in the game scene, and the decision alone), every level's decision side by side
// on the same positions of the turn machine alone, and a whole match of computer seats on
// virtual time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "ai/ExpertSearch.h"
#include "support/League.h"

#include "ai/ComputerPlayer.h"
#include "core/BoardRules.h"
#include "core/Match.h"
#include "core/MatchDriver.h"
#include "core/MatchRules.h"
#include "core/TurnMachine.h"
#include "platform/headless/Headless.h"
#include "scenes/Program.h"
#include "support/MatchState.h"

namespace {
// Heap bytes and blocks asked for while a decision is timed (the benchmark's own are not counted).
std::atomic<bool> gCounting{false};
std::atomic<long long> gHeapBytes{0}, gHeapBlocks{0};
}  // namespace

// The counting new hands out malloc's blocks, so its deletes free them (GCC cannot see that
// they are the same pair).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  if (gCounting.load(std::memory_order_relaxed)) {
    gHeapBytes += static_cast<long long>(n);
    ++gHeapBlocks;
  }
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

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

// ------------------------------------------------------------------ every level side by side

// The headless backend's unscripted draws.
struct SeededDraws final : Draws {
  explicit SeededDraws(unsigned seed) : gen(seed) {}
  int draw() override { return std::uniform_int_distribution<int>(0, 99)(gen); }
  std::mt19937 gen;
};

// A position of the league on the turn machine alone, with the seat about to choose its move:
// an Expert at seat `deciding` (so that its reading of the play is kept), Hard elsewhere,
// `moves` moves into the match.
struct Spot {
  MatchOptions options;
  Match match;
  int seat = 0;
};
Spot spot(MatchLayout layout, CupCount cups, int moves) {
  league::Setup s;
  s.layout = layout;
  s.cups = cups;
  for (int k = 1; k <= kSeats; ++k) s.level[k] = 3;
  const int deciding = 3;
  s.level[deciding] = kExpert;
  if (layout == MatchLayout::TwoPlayers) s.level[4] = kExpert;
  Spot out{league::optionsFor(s), {}, deciding};
  Match& m = out.match;
  SeededDraws draws(11);
  rules::setOutBoard(m, out.options);
  turn::begin(m, out.options, 0, draws);
  int made = 0;
  while (!m.won && !m.noWinner) {
    if (m.phase == Phase::ComputerThinking && m.seatToMove == deciding && made >= moves) break;
    const auto due = turn::nextDue(m);
    if (!due) break;
    for (const turn::Event& e : turn::advance(m, out.options, *due, draws)) made += e.kind == turn::Event::Kind::Moved;
  }
  return out;
}

// The board as every seat sees it, as the turn machine shows it to an Expert.
void publicPicture(const Grid& board, Grid& seen) {
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) {
      const int v = board[x][y];
      seen[x][y] = isSeat(v) ? ai::kHiddenCup : cellcode::holdsCup(v) || v == cellcode::kCorner ? v : 0;
    }
}

// One decision after another on the same position at `level`, each on fresh copies of the seat's
// layer and reading: min, median and max of the single decisions, and the heap they ask for.
void BM_DecideLevel(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  static const Spot spots[] = {
      spot(MatchLayout::TwoPlayers, CupCount::Three, 0), spot(MatchLayout::FourPlayers, CupCount::Six, 0),
      spot(MatchLayout::TwoPlayers, CupCount::Six, 30), spot(MatchLayout::FourPlayers, CupCount::Six, 40)};
  const Spot& at = spots[state.range(1)];
  MatchOptions o = at.options;
  o.seatLevel[at.seat] = level;
  Grid seen;
  publicPicture(at.match.board, seen);
  SeededDraws draws(5);
  std::vector<double> each;
  long long bytes = 0, blocks = 0;
  for (auto _ : state) {
    Grid layer;
    std::copy(&at.match.knowledge[at.seat][0][0], &at.match.knowledge[at.seat][0][0] + 64, &layer[0][0]);
    CupBeliefs beliefs = at.match.beliefs[at.seat];
    ai::SeatView view{at.seat, level, o, layer,
                      ai::PublicMove{at.match.lastMove.from, at.match.lastMove.to, at.match.lastMove.mover}};
    if (level == kExpert) {
      view.seen = &seen;
      view.turnsToSitOut = at.match.turnsToSitOut;
      view.beliefs = &beliefs;
    }
    gHeapBytes = gHeapBlocks = 0;
    gCounting = true;
    const auto t0 = std::chrono::steady_clock::now();
    const ai::Choice choice = ai::chooseMove(view, draws);
    const auto t1 = std::chrono::steady_clock::now();
    gCounting = false;
    bytes = std::max(bytes, gHeapBytes.load());
    blocks = std::max(blocks, gHeapBlocks.load());
    benchmark::DoNotOptimize(choice);
    const double seconds = std::chrono::duration<double>(t1 - t0).count();
    each.push_back(seconds);
    state.SetIterationTime(seconds);
  }
  std::sort(each.begin(), each.end());
  if (!each.empty()) {
    state.counters["min_us"] = each.front() * 1e6;
    state.counters["median_us"] = each[each.size() / 2] * 1e6;
    state.counters["max_us"] = each.back() * 1e6;
  }
  state.counters["heap_B"] = static_cast<double>(bytes);
  state.counters["heap_blocks"] = static_cast<double>(blocks);
  // What it keeps from turn to turn: its layer, and for the Expert its reading of the play.
  state.counters["kept_B"] = static_cast<double>(sizeof(Grid) + (level == kExpert ? sizeof(CupBeliefs) : 0));
  const char* names[] = {"opening, 2 players, 3 cups", "opening, 4 players, 6 cups", "move 30, 2 players, 6 cups",
                         "move 40, 4 players, 6 cups"};
  state.SetLabel(std::string(league::levelName(level)) + ", " + names[state.range(1)]);
}
BENCHMARK(BM_DecideLevel)->ArgsProduct({{1, 2, 3, kExpert}, {0, 1, 2, 3}})->UseManualTime();

// The Expert's look ahead works on copies of one picture of the position, on the stack.
void BM_ExpertPicture(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(sizeof(ai::expert::Position));
  state.counters["position_B"] = static_cast<double>(sizeof(ai::expert::Position));
}
BENCHMARK(BM_ExpertPicture)->Iterations(1);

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
