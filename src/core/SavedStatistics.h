#pragma once
// The statistics in the engine's statistics store: read for the statistics screen, one more
// finished match counted at the end of each, and reset on the player's word. A text that
// cannot be read whole is removed with one line on stderr, and the statistics start again
// from nothing. Without a store (some tests) nothing is kept.
#include "core/MatchStatistics.h"

namespace wc::savedstatistics {

statistics::Statistics load();
void count(const MatchOptions& o, const Match& m);
void reset();

}  // namespace wc::savedstatistics
