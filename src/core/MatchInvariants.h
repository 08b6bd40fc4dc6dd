#pragma once
// What holds in every match that can arise in play, whatever anybody touched, pressed or
// waited for: the board's codes and cup counts, the knowledge layers against the board,
// the last move against the board, the turn's counters and the players' colours. The saved
// match refuses a record that breaks one, and the tests check them after every frame.
#include <string>
#include <vector>

#include "core/Match.h"

namespace wc::invariants {

// What to check: the options (no two seats in play wear one colour), the board, the
// knowledge layers, the last move, the turn's counters.
enum Checks : unsigned { kOptions = 1, kBoard = 2, kLayers = 4, kLastMove = 8, kCounters = 16, kAll = 31 };

// Each broken invariant as one line; none when the match could have arisen in play.
std::vector<std::string> faults(const Match& m, const MatchOptions& o, unsigned checks = kAll);

// The most turns in a row that can pass without a cup moving: lost turns count, and a
// long run of failed challenges can owe many.
inline constexpr int kMaxTurnsWithoutMove = 1000;

}  // namespace wc::invariants
