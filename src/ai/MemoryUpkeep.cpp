/*
 * Ages a computer seat's memory layer in place: doubts about other cups are dropped while its own
 * are all certain, and own cups can get mixed up with their neighbours.
 */
#include "ai/MemoryUpkeep.h"

namespace wc::ai {

// 1 stands only on the seat's own cups, so the reset needs none locked, revealed or doubted.
void certaintyReset(Grid& layer, CupCount cups) {
  int ones = 0;
  for (auto& column : layer)
    for (int v : column)
      if (v == knowledge::kOwn) ++ones;
  // A single own cup at 2 leaves the count one short, and then every doubt stays.
  if (ones != cupsPerSeat(cups) || ones == 0) return;
  for (auto& column : layer)
    for (int& v : column)
      if (v >= knowledge::kDoubted && v != knowledge::kLocked && v != knowledge::kCorner &&
          v != knowledge::kRevealedOwn)
        v = knowledge::kOther;
}

bool holdsRevealedCup(const Grid& layer) {
  for (auto& column : layer)
    for (int v : column)
      if (v == knowledge::kRevealedOwn) return true;
  return false;
}

void decayMemory(Grid& layer, int level, Draws& draws) {
  const int threshold = level == 3   ? 95
                        : level == 2 ? 90
                        : level == 1 ? 80
                                     : 101;  // other levels draw and never mix up
  for (int y = 1; y <= 6; ++y)
    for (int x = 1; x <= 6; ++x) {
      // Tested once per cup, before its neighbours, so mix-ups add up: a 1 mixed up with two
      // neighbours ends at 3.
      if (layer[x][y] != knowledge::kOwn && layer[x][y] != knowledge::kDoubted) continue;
      for (rules::Direction n : rules::kDirections) {
        const int nx = x + n.dx, ny = y + n.dy;
        if (nx < 1 || nx > 6 || ny < 1 || ny > 6) continue;
        const int v = layer[nx][ny];
        if (v < knowledge::kUnsure || v > 6) continue;
        if (draws.draw() >= threshold) {
          layer[x][y] += 1;
          // Later cells of the same scan read this 3, so the scan order affects the outcome.
          layer[nx][ny] = knowledge::kUnsure;
        }
      }
    }
}

}  // namespace wc::ai
