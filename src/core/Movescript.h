#pragma once
#include <vector>

#include "core/BoardRules.h"
#include "platform/Engine.h"

namespace wc {

// On every cup: a touch selects the cup and shows where it can go.
class Movescript : public ComponentOf<Movescript> {
 public:
  GameObject* blue = nullptr;   // template: the selection marker, copies "blue(Clone)"
  GameObject* green = nullptr;  // template: the target marker, tag "green"
  GameObject* test = nullptr;   // the lookup of "blue(Clone)"
  // The input lock: while set, touches on cups and markers are ignored.
  static inline bool pause = true;

  void onPointerDown() override;

  // The cells a cup on `from` may reach when `seat` moves it, in the order their markers
  // are made: single steps first, then the chained jump landings. The search marks 5 and
  // 6 it writes into `board` are all cleared again before it returns.
  static std::vector<Cell> targets(int (&board)[8][8], Cell from, int seat);
  // Whether `seat` has a revealed cup on the board and none of its revealed cups can move:
  // such a seat has no legal move at all.
  static bool forcedCupStuck(int seat);

  static void resetStatics();
};

}  // namespace wc
