#pragma once
#include <vector>

#include "platform/Engine.h"

namespace wc {

class AIscript;

// The challenge panel: who challenges the last move, confirm or cancel, and the verdict.
class challengescript : public ComponentOf<challengescript> {
 public:
  GameObject* Option1 = nullptr;  // "white 1"
  GameObject* Option2 = nullptr;  // "white 2"
  GameObject* Option3 = nullptr;  // "white 3"
  GameObject* Option4 = nullptr;  // "white 4"
  GameObject* Option1_C = nullptr;  // "color option 1"
  GameObject* Option2_C = nullptr;  // "color option 2"
  GameObject* Option3_C = nullptr;  // "color option 3"
  GameObject* Option4_C = nullptr;  // "color 4"
  GameObject* Option1_B = nullptr;  // "Button option 1"
  GameObject* Option2_B = nullptr;  // "Button option 2"
  GameObject* Option3_B = nullptr;  // "Button option 3"
  GameObject* Attack = nullptr;     // "white A"
  GameObject* Defend = nullptr;     // "white D"
  GameObject* Attack_C = nullptr;   // "color A"
  GameObject* Defend_C = nullptr;   // "color D"
  GameObject* Button_C = nullptr;   // "Button challenge2"
  GameObject* Button_X = nullptr;   // "Button canel"
  GameObject* Text_is = nullptr;    // "Text is"
  GameObject* Text_lost = nullptr;  // "Text lost"
  GameObject* Text_canel = nullptr;  // "Text canel"
  std::vector<GameObject*> piece;
  GameObject* Move_wait = nullptr;  // template: the wait object
  bool AI_check[3] = {false, false, false};
  AIscript* AI = nullptr;

  void start() override;
  void setup();
  void A();
  void B();
  void C();
  void challenged();
  void caneled();
  Sequence challenge_done();

  // The colour of a swatch that holds no challenger yet: every float channel 255, which
  // draws as opaque white and can never equal a player colour (channels 0 to 1).
  static inline const Color unset{255, 255, 255, 255};
  // Option button images: the chosen one opaque, the others see-through.
  static inline const Color visible{255, 255, 255, 255};
  static inline const Color transparent{255, 255, 255, 0};

  // The seat option k (1 to 3) stands for when seat m moved, in layouts 2 and 3: the three
  // other seats in ascending order.
  static int optionSeat(int m, int k);

 private:
  void choose(int option);
  // After a cancel or a verdict: a turn that has not passed yet is passed on by a new wait
  // object without a countdown; otherwise the seat in turn plays (a computer at once).
  void resumePlay();
  GameObject* swatchOf(int option) const;
  GameObject* buttonOf(int option) const;
};

}  // namespace wc
