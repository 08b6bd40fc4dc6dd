#pragma once
#include "platform/Engine.h"

namespace wc {

// Prepares a match when the game scene starts: the banner, the screen kept awake, the
// starting position on the board and in the four knowledge layers, the end-of-match
// buttons and the challenge panel found and hidden, the decorations and the cups.
// Also opens the challenge panel (move_challenge).
class SetBoardscript : public ComponentOf<SetBoardscript> {
 public:
  // The knowledge grid [layer][x][y]: layer s - 1 is what seat s knows. Layer 4 is spare.
  static inline int ai_board[5][8][8] = {};
  GameObject* white = nullptr;          // template: the cup
  GameObject* lines = nullptr;          // template: board decoration
  GameObject* corner_circle = nullptr;  // template: board decoration
  GameObject* center = nullptr;         // template: board decoration
  GameObject* wait_s = nullptr;         // the wait object removed when the panel opens
  static inline GameObject* button_challenge = nullptr;
  static inline GameObject* button_play = nullptr;
  static inline GameObject* button_exit = nullptr;
  static inline GameObject* challenge = nullptr;  // the challenge panel, "Challenge bg"
  // The board [x][y]: the truth about every cell.
  static inline int board[8][8] = {};
  // The next wait object skips the challenge countdown.
  static inline bool skip = false;

  void start() override;
  void move_challenge();  // the challenge button

  static void resetStatics();
};

}  // namespace wc
