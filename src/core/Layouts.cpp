#include "core/Layouts.h"

namespace wc {

namespace {

// Seats 1 to 4 play from the top, the right, the bottom and the left; cups are set out
// for 1 and 3 first, so two players face each other across the board.
constexpr LayoutInfo kLayouts[] = {
    {MatchLayout::TwoPlayers,
     2,
     {false, true, false, true, false},
     {0, 1, 1, 2, 2},
     {0, 1, 2, 2, 4},
     {0, 0, 0, 0, 0},
     {1, 3, 3, 1, 1},
     {1, 3, 0, 0},
     true,
     {{2, 0.3}, {1, 0.2}, {2, 0.1}, {1, 0.1}, {1, 0.05}, {2, 0.5}},
     "\nLost a Turn"},
    {MatchLayout::TwoTeams,
     4,
     {false, true, true, true, true},
     {0, 1, 1, 2, 2},
     {0, 1, 2, 3, 4},
     {0, 1, 1, 2, 2},
     {1, 2, 3, 4, 1},
     {1, 3, 4, 2},
     false,
     {{4, 0.3}, {2, 0.2}, {3, 0.1}, {1, 0.1}, {4, 0.05}, {2, 0.5}},
     "'s\nLost a Turn"},
    {MatchLayout::FourPlayers,
     4,
     {false, true, true, true, true},
     {0, 1, 2, 3, 4},
     {0, 1, 2, 3, 4},
     {0, 0, 0, 0, 0},
     {1, 2, 3, 4, 1},
     {1, 3, 4, 2},
     false,
     {{4, 0.3}, {2, 0.2}, {3, 0.1}, {1, 0.1}, {4, 0.05}, {2, 0.5}},
     "\nLost a Turn"},
};

}  // namespace

const LayoutInfo& layoutInfo(MatchLayout l) {
  for (const LayoutInfo& info : kLayouts)
    if (info.layout == l) return info;
  return kLayouts[2];
}

}  // namespace wc
