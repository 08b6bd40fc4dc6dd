#pragma once

namespace wc::perf {

// Plays `n` all-computer matches (seeds 1 to n, spread over every layout, cup count and
// level from Easy to Hard), then a third as many of Experts, on the turn machine alone, and
// the same seeds through the game scene on the headless backend with its clock running as a
// window's, and compares them move by move. Prints a line for each; 0 when every match went
// the same way both times, 1 otherwise.
int pure(int n);

}  // namespace wc::perf
