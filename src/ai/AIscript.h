#pragma once
#include <vector>

#include "core/BoardRules.h"
#include "platform/Engine.h"

namespace wc {

// The computer player: its move (AI) and its decision to challenge (AI_check).
class AIscript : public ComponentOf<AIscript> {
 public:
  GameObject* color_center = nullptr;  // template: the coloured disc
  GameObject* Move_wait = nullptr;     // template: the wait object
  std::vector<GameObject*> old_peice;
  GameObject* board = nullptr;

  // The chosen move: [0], [1] source; [2], [3] target; 10s while none.
  static inline int move[5] = {};
  static inline bool call = false;       // a computer seat challenges
  static inline int AI_challage = 0;     // that seat - 1
  static inline bool AI_checked = false;  // the check has run for the current move

  void AI();
  void AI_check();

  static void resetStatics();

 private:
  // The search and ranking over the seat's own layer; leaves the result in `move`.
  void chooseMove(int (&layer)[8][8], int seat, int level, bool forced);
  // The chosen move on the board, in the scene, in the own layer and the record, then
  // the next wait object; without a move only the wait object.
  void carryOut(int seat, bool forced);
  void goalMove(int seat, int code, Cell src, Cell tgt);
  // One computer seat's decision about the cup at the last move's source (layer b).
  void decide(int b, int sx, int sy);
};

}  // namespace wc
