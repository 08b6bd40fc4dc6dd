#pragma once
#include "platform/Engine.h"

namespace wc {

// "Setting 1": how many cups each seat has and the layout of the match.
class Settingsscript : public ComponentOf<Settingsscript> {
 public:
  static inline int cups = 0;          // 1 three cups, 2 six cups
  static inline int board_setup = 0;   // 1 two players, 2 two teams, 3 four players
  static inline int difficulty[4] = {};  // [s - 1]: the mind governing seat s

  void start() override;
  void three_cups();
  void six_cups();
  void setup_1();
  void setup_2();
  void setup_3();

  static void resetStatics();
};

}  // namespace wc
