#pragma once
#include "platform/Engine.h"

namespace wc {

// Navigation buttons: each loads one screen by its name.
class screenchangescript : public ComponentOf<screenchangescript> {
 public:
  void Credits();
  void Setting1();
  void Setting2();
  void Howto1();
  void Howto2();
  void Howto3();
  void Menu();  // also asks for the full-screen advert
  void Game();
  void Mgame();
};

}  // namespace wc
