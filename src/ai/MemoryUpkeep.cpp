#include "ai/MemoryUpkeep.h"

#include "platform/Engine.h"

namespace wc::ai {

// 1 stands only on the seat's own cups, so the reset needs none locked, revealed or doubted.
void certaintyReset(int (&layer)[8][8], int cups) {
  int ones = 0;
  for (auto& column : layer)
    for (int v : column)
      if (v == 1) ++ones;
  if (!((ones == 3 && cups == 1) || (ones == 6 && cups == 2))) return;
  for (auto& column : layer)
    for (int& v : column)
      if (v >= 2 && v != 7 && v != 9 && v != 15) v = 5;
}

bool holdsRevealedCup(const int (&layer)[8][8]) {
  for (auto& column : layer)
    for (int v : column)
      if (v == 15) return true;
  return false;
}

void mixUp(int (&layer)[8][8], int level) {
  struct Near {
    int dx, dy;
  };
  static constexpr Near kOrder[8] = {{1, -1}, {1, 1}, {-1, -1}, {-1, 1}, {0, -1}, {0, 1}, {1, 0}, {-1, 0}};
  const int threshold = level == 3 ? 95 : level == 2 ? 90 : level == 1 ? 80 : 101;  // other levels draw and never mix up
  for (int y = 1; y <= 6; ++y)
    for (int x = 1; x <= 6; ++x) {
      if (layer[x][y] != 1 && layer[x][y] != 2) continue;
      for (Near n : kOrder) {
        const int nx = x + n.dx, ny = y + n.dy;
        if (nx < 1 || nx > 6 || ny < 1 || ny > 6) continue;
        const int v = layer[nx][ny];
        if (v < 3 || v > 6) continue;
        if (engine().randomRange(0, 100) >= threshold) {
          layer[x][y] += 1;
          layer[nx][ny] = 3;
        }
      }
    }
}

}  // namespace wc::ai
