#pragma once

namespace wc::perf {

// Plays `perLayout` all-computer matches for every layout, cup count and level (Easy to Expert), on the
// seeds 0 to perLayout - 1, and prints for each combination how many ended with a winner,
// how many with no winner and how many had not ended after the turn budget. With `each`,
// one line per match as well (winner, turns, moves), for comparing two builds.
// Returns 1 when any match was unfinished, else 0.
int endings(int perLayout, bool each);

}  // namespace wc::perf
