#include "Pure.h"

#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "MatchSettings.h"
#include "core/MatchRules.h"
#include "core/TurnMachine.h"
#include "platform/headless/Headless.h"
#include "scenes/Program.h"

namespace wc::perf {

namespace {

// A match that has made this many moves is cut off on both sides, the same way.
constexpr int kMoveBudget = 4000;

double now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

struct Setting {
  int cups, layout, level;
};
// Seeds 1 to n go over Easy, Normal and Hard; the Expert's matches come after them, so that
// the others' seeds and settings stay as they were before it.
Setting settingOf(int seed, int n) {
  if (seed > n) {
    const int i = (seed - n - 1) % 6;
    return {1 + (i / 3) % 2, 1 + i % 3, kExpert};
  }
  const int i = (seed - 1) % 18;
  return {1 + (i / 3) % 2, 1 + i % 3, 1 + (i / 6) % 3};
}

struct MoveSeen {
  Cell from, to;
  int cup, mover;
  friend bool operator==(const MoveSeen&, const MoveSeen&) = default;
};

struct Played {
  std::vector<MoveSeen> moves;
  bool won = false, noWinner = false;
  int seat = 0;
  Grid board = {};
  bool operator==(const Played& o) const {
    if (moves != o.moves || won != o.won || noWinner != o.noWinner || seat != o.seat) return false;
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 8; ++y)
        if (board[x][y] != o.board[x][y]) return false;
    return true;
  }
};

void finish(Played& p, const Match& m) {
  p.won = m.won;
  p.noWinner = m.noWinner;
  p.seat = m.seatToMove;
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) p.board[x][y] = m.board[x][y];
}

// The same generator and the same range as the headless backend's unscripted draws.
struct SeededDraws final : Draws {
  explicit SeededDraws(unsigned seed) : gen(seed) {}
  int draw() override { return std::uniform_int_distribution<int>(0, 99)(gen); }
  std::mt19937 gen;
};

Played alone(int seed, int n) {
  const Setting s = settingOf(seed, n);
  const MatchOptions o = computerOptions(s.cups, s.layout, s.level);
  Match m;
  SeededDraws draws(static_cast<unsigned>(seed));
  rules::setOutBoard(m, o);
  Played out;
  auto note = [&](const turn::Events& events) {
    for (const turn::Event& e : events)
      if (e.kind == turn::Event::Kind::Moved) out.moves.push_back({e.from, e.to, e.cup, e.mover});
  };
  note(turn::begin(m, o, 0, draws));
  while (!m.won && !m.noWinner && static_cast<int>(out.moves.size()) < kMoveBudget) {
    const std::optional<std::int64_t> due = turn::nextDue(m);
    if (!due) break;
    note(turn::advance(m, o, *due, draws));
  }
  finish(out, m);
  return out;
}

// The scene on the headless backend, its clock running as a window's: a frame every 1/60 s
// and one whenever a wait falls due.
Played inScene(int seed, int n) {
  const Setting s = settingOf(seed, n);
  computerMatch(s.cups, s.layout, s.level);
  headless::Driver d;
  d.random.strict = false;
  d.random.gen.seed(static_cast<unsigned>(seed));
  d.boot("Game");
  Played out;
  const Match& m = currentMatch();
  LastMove seen = m.lastMove;
  while (!m.won && !m.noWinner && static_cast<int>(out.moves.size()) < kMoveBudget) {
    if (!engine().nextDue() && !engine().wantsFrame()) break;
    d.advance(static_cast<double>(headless::Driver::kFrameMicros) / 1e6);
    const LastMove& l = m.lastMove;
    const bool changed = !(l.from == seen.from && l.to == seen.to && l.cup == seen.cup && l.mover == seen.mover);
    // A take-back only moves the record's source to a corner: no move.
    if (changed && !rules::isCorner(l.from.x, l.from.y)) out.moves.push_back({l.from, l.to, l.cup, l.mover});
    seen = l;
  }
  finish(out, m);
  return out;
}

}  // namespace

int pure(int n) {
  const int all = n + (n + 2) / 3;  // and a third as many Expert matches
  // The first n seeds, then the Expert's: each part's matches and how fast they went.
  struct Part {
    int from, to, identical = 0;
    double alone = 0, scene = 0;
  } parts[2] = {{1, n}, {n + 1, all}};
  for (Part& p : parts) {
    std::vector<Played> mine;
    double t0 = now();
    for (int seed = p.from; seed <= p.to; ++seed) mine.push_back(alone(seed, n));
    p.alone = now() - t0;
    t0 = now();
    for (int seed = p.from; seed <= p.to; ++seed) {
      if (inScene(seed, n) == mine[static_cast<std::size_t>(seed - p.from)])
        ++p.identical;
      else
        std::printf("pure: seed %d went another way in the scene\n", seed);
    }
    p.scene = now() - t0;
  }
  auto rate = [](int count, double seconds) { return seconds > 0 ? count / seconds : 0.0; };
  std::printf("pure: %d matches, %d identical, %.0f matches/s alone, %.1f matches/s in the scene\n", n,
              parts[0].identical, rate(n, parts[0].alone), rate(n, parts[0].scene));
  std::printf("pure: %d Expert matches, %d identical, %.0f matches/s alone, %.1f matches/s in the scene\n", all - n,
              parts[1].identical, rate(all - n, parts[1].alone), rate(all - n, parts[1].scene));
  return parts[0].identical + parts[1].identical == all ? 0 : 1;
}

}  // namespace wc::perf
