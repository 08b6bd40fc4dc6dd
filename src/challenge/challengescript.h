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

  void Start() override;
  void setup();
  void A();
  void B();
  void C();
  void challenged();
  void caneled();
  Sequence challenge_done();
};

}  // namespace wc
