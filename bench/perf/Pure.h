#pragma once

namespace wc::perf {

// Plays `n` all-computer matches (seeds 1 to n, spread over every layout, cup count and
// level) on the turn machine alone, and the same seeds through the game scene on the
// headless backend with its clock running as a window's, and compares them move by move. Prints one line; 0 when every
// match went the same way both times, 1 otherwise.
int pure(int n);

}  // namespace wc::perf
