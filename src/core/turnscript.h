#pragma once
#include <vector>

#include "platform/Engine.h"

namespace wc {

// Starts the match (seat 3 moves first) and keeps the turn display current: the tagged
// decorations in the colour of the seat to move and the four corner labels.
class turnscript : public ComponentOf<turnscript> {
 public:
  static inline int turn = 0;          // the seat to move, 1 to 4
  static inline bool won = false;      // the last move won the match
  static inline int lost_turn[5] = {};  // [s]: turns seat s still sits out
  // Whether the last recorded move may still be challenged: an ordinary move is open
  // until a verdict rules on it; a goal move and a person's move of a revealed cup never are.
  static inline bool move_open = false;
  // Whether the turn advance that follows the last recorded move has run.
  static inline bool advanced = false;

  GameObject* Move_wait = nullptr;  // template: the wait object
  std::vector<GameObject*> Art;     // the objects of the last tag search of a redraw
  Text* BL = nullptr;
  Text* TL = nullptr;
  Text* BR = nullptr;
  Text* TR = nullptr;

  void start() override;   // match start
  void update() override;  // the turn display

  static void resetStatics();

 private:
  int holderturn = 0;  // the seat the display was last drawn for
};

}  // namespace wc
