#pragma once
#include <functional>

#include "platform/Engine.h"

namespace wc {

// Back (Esc, the browser's Back) on a screen outside the match: it goes where the screen's
// own back button goes, once. A screen without a way back (the menu) lets Back go: the
// browser's Back then leaves the page as it would anywhere.
class BackKey : public ComponentOf<BackKey> {
 public:
  std::function<void()> go;  // none on the menu

  void start() override { engine().setCatchBack(static_cast<bool>(go)); }
  bool onBack() override;

 private:
  bool gone_ = false;  // a second Back before the next screen has loaded goes nowhere
};

}  // namespace wc
