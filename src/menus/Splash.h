#pragma once

#include "platform/Engine.h"

namespace wc {

// The splash screen: it gives way to the menu after `seconds` seconds, or at once on a touch,
// a click or a key.
class Splash : public ComponentOf<Splash> {
 public:
  float seconds = 3.0f;
  const char* nextScene = "Menu";
  void start() override;
  bool onKey(Key) override;
  bool onTyped(char) override;
  // On to the next screen now (its full-screen button's press); once only.
  void leave();
  Sequence showThenLeave();

 private:
  bool left_ = false;
};

}  // namespace wc
