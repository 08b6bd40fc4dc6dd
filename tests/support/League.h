#pragma once
// All-computer matches of chosen levels on the turn machine alone (no scene), many at once on
// worker threads, for measuring the levels against each other: the league of `whosecup-perf
// league` and the short league of the tests.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Match.h"

namespace wc::league {

// One match: the cups, the layout, the level of each seat (every seat a computer), the seed of
// its draws. With `repeatRule` off the match goes on through any position that comes back,
// as matches did before the repeated-position rule.
struct Setup {
  CupCount cups = CupCount::Three;
  MatchLayout layout = MatchLayout::TwoPlayers;
  int level[kSeats + 1] = {};
  unsigned seed = 1;
  bool repeatRule = true;
};

struct Result {
  int winner = 0;           // the seat that won (in two teams, the seat whose lock finished the side); 0: none
  bool unfinished = false;  // cut off after kMoveBudget moves
  NoWinnerReason why = NoWinnerReason::None;
  int moves = 0;
};

// A match that has made this many moves without an end is taken never to end.
inline constexpr int kMoveBudget = 4000;

// The options an all-computer match of these levels is played with.
MatchOptions optionsFor(const Setup& s);
Result play(const Setup& s);

// A pairing: level `a` against level `b` in the two-player layout (a at each seat in turn), or
// one seat of level `a` among three of level `b` in the four-player layout (a at each seat in
// turn); `perSeat` matches for each seat of a, on the seeds 1 to perSeat.
struct Pairing {
  int a = 0, b = 0;
  CupCount cups = CupCount::Three;
  MatchLayout layout = MatchLayout::TwoPlayers;
};

struct Tally {
  Pairing pairing;
  int played[kSeats + 1] = {};  // [seat of a]
  int won[kSeats + 1] = {};     // a's wins from that seat
  int beaten[kSeats + 1] = {};  // [seat of a]: matches somebody else won
  int lost = 0;                 // matches somebody else won, in all
  int noWinner = 0;
  int unfinished = 0;
  int repeated = 0;           // ended by a position that came back too often ...
  int repeatedHadWinner = 0;  // ... which without that rule end with a winner
  int wins() const;
  int matches() const;
};

// Plays every pairing, `perSeat` matches for each seat of its `a`, on `threads` workers
// (0: one per processor). Reproducible: the seeds and so the results do not depend on the threads.
std::vector<Tally> run(const std::vector<Pairing>& pairings, int perSeat, int threads = 0);

// "Easy", "Normal", "Hard", "Expert".
const char* levelName(int level);
// The line of a pairing: who wins how many from which seat, with the 95 % interval of the wins.
std::string line(const Tally& t);
// For a level against itself in the two-player layout: how the wins split between the seats
// (empty for any other pairing).
std::string seatSplit(const Tally& t);
// Elo ratings of the levels from the two-player pairings of different levels (a draw counts
// half), Easy at 0: [level] for 1 to 4.
std::vector<double> elo(const std::vector<Tally>& tallies);

}  // namespace wc::league
